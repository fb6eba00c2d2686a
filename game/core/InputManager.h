#pragma once
// Turns the frame's touches into Down, Press and Up, and calls the listeners of the
// phase. Listeners are keyed by the identity of whoever registered them; each table
// keeps the order in which identities were first added.
#include <cstdint>
#include <map>
#include <vector>

#include "game/core/ComponentSingleton.h"

namespace game {

enum class Touch : int32_t {
    Up = 0,    // the first frame with no touch after a reported touch
    Down = 1,  // the first frame of a reported touch
    Press = 2, // every later frame while the touch is held
};

class InputManager : public ComponentSingleton<InputManager> {
public:
    void OnCreate() override;
    void Update() override;

    // Registers or replaces at once. A listener added for the phase being dispatched is
    // first called in the next frame.
    void AddListener(Touch touchType, int instanceID, PositionCallback callback);
    // Empties the listener at the end of this frame; its entry keeps its place.
    void RemoveListener(Touch touchType, int instanceID);
    // Takes every entry out of all three tables at once.
    void ClearAllListener();

private:
    struct Listener {
        int instanceID;
        PositionCallback callback;
    };
    using PhaseTable = std::vector<Listener>;

    void Dispatch(Touch phase);
    engine::Routine RemoveAtEndOfFrame(Touch touchType, int instanceID);

    bool touch = false;
    std::map<Touch, PhaseTable> touchCallbackDictionary;
};

} // namespace game
