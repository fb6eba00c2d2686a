/*
 * Moves its element in LateUpdate, after the followed object has had its Update, so the element
 * does not trail a frame behind. A null target or canvas leaves it in place.
 */
#include "game/ui/UI_Tracking.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "game/core/Function.h"

namespace game {

void UI_Tracking::SetTracking(engine::Transform* target) { this->target = target; }

void UI_Tracking::LateUpdate() {
    engine::Transform* followed = target.Get();
    engine::Canvas* onto = canvas.Get();
    if (!followed || !onto) return;
    const Vec2 p = Function::WorldToUIWorldSpace(*onto, followed->Position());
    engine::Transform& self = transform();
    self.SetPosition(Vec3{p.x, p.y, 0.0f});
    // World z 0 need not be the parent's plane; zeroing the local z puts the element there and
    // keeps its local x and y.
    const Vec3 local = self.LocalPosition();
    self.SetLocalPosition(Vec3{local.x, local.y, 0.0f});
}

} // namespace game

void engine::Fields<game::UI_Tracking>::Declare(TypeBuilder<game::UI_Tracking>& t) {
    t.Field("canvas", &game::UI_Tracking::canvas);
}
