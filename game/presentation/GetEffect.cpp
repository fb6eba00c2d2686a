/*
 * Flies one object from its place in the world to a panel slot: SetEffect records both ends, then
 * Update moves and shrinks the object by elapsed time and reports arrival.
 */
#include "game/presentation/GetEffect.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DayProgress.h"

namespace game {

void GetEffect::SetEffect(engine::Transform& target, int index, Callback callback) {
    this->target = &target;
    startPos = target.Position();
    UIManager* ui = UIManager::instance();
    UI_DayProgress* panel = ui ? ui->UI_DayProgress() : nullptr;
    uiPos = panel ? panel->GetPosition(index) : startPos;
    this->callback = std::move(callback);
}

void GetEffect::Update() {
    curTime += engine::Time::deltaTime;
    // After 0.1 seconds t is 0.25: a quarter of the way from the start to the current goal, at
    // scale 0.875.
    const float t = curTime / FlightTime;
    engine::Transform* flying = target.Get();
    if (!flying) return;
    // Recomputed each frame: the main camera may have moved.
    UIManager* ui = UIManager::instance();
    const Vec3 goal = ui ? ui->GetWorldPosition(uiPos) : startPos;
    flying->SetPosition(Vec3::Lerp(startPos, goal, t)); // clamped at the goal
    flying->SetLocalScale(Vec3::Lerp(Vec3::One(), Vec3::One() * EndScale, t));
    if (t >= 1.0f && callback) callback();
}

} // namespace game
