#pragma once
// The flight of a collected object into its slot of the day progress panel: every
// frame it aims at the world point under the slot on screen, so that the object flies
// into the slot even while the camera moves, and it shrinks to half on the way.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

class GetEffect : public engine::Component {
public:
    static constexpr float FlightTime = 0.4f; // seconds of frame time
    static constexpr float EndScale = 0.5f;

    // Flies target to panel slot index; callback runs on every frame from arrival on,
    // so it must end the flight (the object leaves play, the component goes).
    void SetEffect(engine::Transform& target, int index, Callback callback);
    void Update() override;

private:
    float curTime = 0.0f;
    Vec3 uiPos;    // the slot's position in the UI canvas's space, taken once
    Vec3 startPos; // where the object was when the flight began
    engine::Ref<engine::Transform> target;
    Callback callback;
};

} // namespace game
