#pragma once
// Plays named states, each a clip, on the transforms below its object. A trigger
// switches to the state of the same name; a one-shot state returns to the idle state
// when its clip ends. Clip events call methods by name on the components of the
// animator's own object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Animator : public Component {
public:
    struct State {
        std::string name;
        ClipHandle clip;    // none: the state holds the pose it found
        float speed = 1.0f; // multiplies the animator's speed
    };

    // Switches to the state of that name. A looping state that is playing already plays
    // on; any other state starts from its beginning. An unknown name is reported once.
    void SetTrigger(const std::string& name);
    // Starts the named state from its beginning, even when it is playing.
    void Play(const std::string& stateName);

    // "" before the animator has entered any state.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
    // Seconds since the current pass of the state's clip began.
    float StateTime() const { return player.Time(); }
    // Passes of the current state's clip played: a one-shot reads 1 once it has ended.
    float NormalizedTime() const { return player.NormalizedTime(); }
    // The current one-shot state has ended and there was no idle state to return to.
    bool CurrentStateEnded() const { return player.Finished(); }

    bool HasState(std::string_view name) const { return Find(name) >= 0; }
    // For animators built in code; scene files set the states field.
    void AddState(std::string name, ClipHandle clip, float stateSpeed = 1.0f);
    const std::vector<State>& States() const { return states; }

    // The animation stage calls this once a frame with the frame's game time.
    void Advance(float dt);

    void OnEnable() override;  // joins the animation stage and enters the default state
    void OnDisable() override; // leaves the stage; the state starts anew on the next enable

    // Scene-set.
    std::vector<State> states;
    std::string defaultState = "Idle"; // entered on enable; the first state when there is no such state
    std::string idleState = "Idle";    // where a one-shot state goes when it ends
    float speed = 1.0f;                // multiplies game time; 0 holds the pose

private:
    int Find(std::string_view name) const;
    void Enter(int index);

    ClipPlayer player;
    int current = -1;
    int entries = 0;                          // counts state entries, so that an event handler's switch is noticed
    std::vector<std::string> unknownTriggers; // reported already
};

template <> struct FieldCodec<Animator::State> {
    static constexpr bool HoldsReferences = false;
    // {"name": "Idle", "clip": "Character/Idle", "speed": 1}
    static void Read(Animator::State& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct Fields<Animator> { static void Declare(TypeBuilder<Animator>& type); };

} // namespace engine
