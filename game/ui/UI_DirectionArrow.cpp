/*
 * Turns a screen arrow by the positions of two world objects, read afresh at each Update. The
 * objects are held as references, so either may be destroyed while the arrow is up.
 */
#include "game/ui/UI_DirectionArrow.h"

#include "engine/ui/UIRect.h"
#include "game/core/Function.h"

namespace game {

void UI_DirectionArrow::SetTargetDirection(engine::Transform* origin, engine::Transform* target) {
    this->origin = origin;
    this->target = target;
    sceneObject().SetActive(true);
    Update(); // turned before it is first drawn, not a frame late
}

void UI_DirectionArrow::EndTargetDirection() { sceneObject().SetActive(false); }

void UI_DirectionArrow::Update() {
    const engine::Transform* from = origin.Get();
    const engine::Transform* to = target.Get();
    // Once hidden here, the arrow stays so until SetTargetDirection is called again.
    if (!from || !to) {
        sceneObject().SetActive(false);
        return;
    }
    const Vec3 a = from->Position(), b = to->Position();
    // Only x and z count, so a difference in height does not turn the arrow.
    const float angle = Function::GetAngle(a.x - b.x, a.z - b.z);
    if (engine::UIRect* arrow = direction.Get()) arrow->transform().SetLocalEulerAngles(Vec3{0.0f, 0.0f, -angle});
}

} // namespace game

// The two ends are not declared, as they are set during play by SetTargetDirection.
void engine::Fields<game::UI_DirectionArrow>::Declare(TypeBuilder<game::UI_DirectionArrow>& t) {
    t.Field("direction", &game::UI_DirectionArrow::direction);
}
