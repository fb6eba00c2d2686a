/*
 * Points from the edge of the screen to the nearest object the current step needs, while none of
 * them can be seen. Each LateUpdate runs the whole path: Wanted collects the candidates for the
 * step, InSight tests them against the screen and the day's panel, and the arrow is then either
 * hidden or set where the line to the target leaves the free area. Between frames only the lookup
 * in poolFlows and the last shownTarget are kept.
 */
#include "game/ui/UI_EdgePointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "game/character/CharacterController.h"
#include "game/core/GameManager.h"
#include "game/days/DayProgressManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DayProgress.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"

namespace game {

namespace {

// The day's panel on the screen, or an empty rectangle while it is hidden.
engine::Rect PanelRect() {
    UIManager* ui = UIManager::Find();
    const UI_DayProgress* panel = ui ? ui->UI_DayProgress() : nullptr;
    if (!panel || !panel->sceneObject().ActiveInHierarchy()) return {};
    const auto* rect = panel->GetComponent<engine::UIRect>();
    return rect ? rect->ScreenRect() : engine::Rect{};
}

// A point counts as seen when it is in front of the camera, on the screen and not covered by the
// panel. A panel of width 0 stands for no panel and covers nothing.
bool InSight(const engine::Camera& camera, Vec3 world, const engine::Rect& panel) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    const Vec2 p{s.x, s.y};
    const engine::Rect screen{0.0f, 0.0f, float(engine::Input::ScreenWidth()), float(engine::Input::ScreenHeight())};
    return s.z > 0.0f && screen.Contains(p) && !(panel.width > 0.0f && panel.Contains(p));
}

} // namespace

// Gives the nearest candidate to the castaway, or nothing when there is no day under way or no
// candidate. inSight tells of all the candidates, not just the nearest: one visible object is
// enough to make the arrow needless, even if a closer one is off the screen.
std::optional<Vec3> UI_EdgePointer::Wanted(const engine::Rect& panel, bool& inSight) const {
    inSight = false;
    const DayProgressManager* progress = DayProgressManager::Find();
    const CharacterController* castaway = GameManager::Castaway();
    const engine::Camera* camera = engine::Camera::Main();
    // HasDay and DayDone are asked before CurrentProgressData, so the step is read only while a
    // day is running.
    if (!progress || !castaway || !camera || !progress->HasDay() || progress->DayDone()) return std::nullopt;
    const DayProgressData& step = progress->CurrentProgressData();
    const ObjectType kind = static_cast<ObjectType>(step.Reference[0]);
    const Vec3 from = castaway->GetPosition();
    std::optional<Vec3> nearest;
    float best = std::numeric_limits<float>::max();
    auto consider = [&](Vec3 p) {
        // The test stops at the first visible candidate, but the distances are still compared for
        // the rest.
        if (!inSight && InSight(*camera, p, panel)) inSight = true;
        if (const float d = Vec3::Distance(p, from); d < best) {
            best = d;
            nearest = p;
        }
    };
    if (step.ActionType == ActionType::Picking) {
        // The pool's instances are its children: a look at them, not at the whole scene, each frame.
        if (ObjectManager::IsInstance()) {
            const std::vector<engine::Transform*>& children = ObjectManager::instance()->transform().Children();
            // One cache entry per child, by its index; entries of children that have gone are cut
            // off.
            poolFlows.resize(children.size());
            for (size_t i = 0; i < children.size(); ++i)
                if (const FlowObject* flow = PoolFlow(i, *children[i]))
                    if (flow->ObjectType() == kind && flow->EnableGet() && flow->sceneObject().ActiveInHierarchy())
                        consider(flow->transform().Position());
        }
    } else if (step.ActionType == ActionType::Riding) {
        const auto& bodies = castaway->StateObjects();
        // The list may be too short to hold a raft, so its size is checked before indexing.
        if (bodies.size() > CharacterController::Raft)
            if (const engine::SceneObject* raft = bodies[CharacterController::Raft].Get();
                raft && raft->ActiveInHierarchy())
                consider(raft->transform().Position());
    }
    return nearest;
}

// Spares a component search per child and frame. The entry is used only if the same child still
// stands at this index and the kept component is alive and sits on that child's object. The last
// check matters because a new transform can get the address of a destroyed one.
const FlowObject* UI_EdgePointer::PoolFlow(size_t index, const engine::Transform& child) const {
    auto& [at, kept] = poolFlows[index];
    // Still the first live one of that child: components are only added after it, and
    // one that died does not come back.
    if (const FlowObject* flow = kept.Get(); at == &child && flow && &flow->sceneObject() == &child.sceneObject())
        return flow;
    // A child without the component keeps null here and is searched again at the next call.
    at = &child;
    kept = child.sceneObject().GetComponent<FlowObject>();
    return kept.Get();
}

void UI_EdgePointer::Hide() {
    shownTarget.reset();
    if (engine::UIRect* arrow = pointer.Get(); arrow && arrow->sceneObject().ActiveSelf())
        arrow->sceneObject().SetActive(false);
}

void UI_EdgePointer::LateUpdate() {
    bool inSight = false;
    const engine::Rect panel = PanelRect();
    const std::optional<Vec3> wanted = Wanted(panel, inSight);
    engine::Camera* camera = engine::Camera::Main();
    engine::Canvas* onto = canvas.Get();
    engine::UIRect* arrow = pointer.Get();
    if (!wanted || inSight || !camera || !onto || !arrow) {
        Hide();
        return;
    }
    const float w = float(engine::Input::ScreenWidth()), h = float(engine::Input::ScreenHeight());
    const Vec2 centre{w * 0.5f, h * 0.5f};
    const Vec3 s = camera->WorldToScreenPoint(*wanted);
    Vec2 direction = Vec2{s.x, s.y} - centre;
    if (s.z <= 0.0f) direction = direction * -1.0f; // behind the camera the projection comes out mirrored
    // A target exactly in the middle gives no direction, and a zero vector cannot be normalised,
    // so the arrow goes up.
    if (direction.Length() <= 0.0f) direction = {0.0f, 1.0f};
    direction = direction.Normalized();

    // Where the line from the middle of the screen towards the target leaves the free
    // area: the screen less the margin, below the panel.
    const float inset = margin * onto->ScaleFactor();
    // Screen y grows upwards, so panel.y is the panel's lower edge and the free area ends an inset
    // below it.
    const float top = panel.width > 0.0f ? std::min(h, panel.y) - inset : h - inset;
    const float left = inset, right = w - inset, bottom = inset;
    // t is the distance along the direction to the first border met. On a 1000 by 2000 screen with
    // inset 50 and the panel from y 1700, direction (0.6, 0.8) meets the right border at 450 / 0.6
    // = 750 and the top at 650 / 0.8 = 812.5, so t is 750 and the arrow lies at (950, 1600). A
    // zero component is left out, which avoids a division by zero.
    float t = std::numeric_limits<float>::max();
    if (direction.x > 0.0f) t = std::min(t, (right - centre.x) / direction.x);
    if (direction.x < 0.0f) t = std::min(t, (left - centre.x) / direction.x);
    if (direction.y > 0.0f) t = std::min(t, (top - centre.y) / direction.y);
    if (direction.y < 0.0f) t = std::min(t, (bottom - centre.y) / direction.y);
    // If a border lies on the wrong side of the middle, as with a panel reaching below it, t is
    // negative and the arrow stays in the middle.
    const Vec2 at = centre + direction * std::max(t, 0.0f);

    engine::SceneObject& object = arrow->sceneObject();
    if (!object.ActiveSelf()) object.SetActive(true);
    // The world point fixes x and y; the anchored z is then set to 0 to keep the arrow in its
    // parent's plane.
    arrow->transform().SetPosition(onto->ScreenToWorldPoint(at));
    const Vec3 anchored = arrow->AnchoredPosition3D();
    arrow->SetAnchoredPosition3D(Vec3{anchored.x, anchored.y, 0.0f});
    // The picture points down at rest: turned by the angle from straight down.
    const float degrees = std::atan2(direction.x, -direction.y) * engine::Maths::Rad2Deg;
    // Straight down gives 0 degrees, right gives 90, up 180 and left -90.
    arrow->transform().SetLocalEulerAngles(Vec3{0.0f, 0.0f, degrees});
    shownTarget = wanted;
}

} // namespace game

// poolFlows and shownTarget are left out, being working state rebuilt during play.
void engine::Fields<game::UI_EdgePointer>::Declare(TypeBuilder<game::UI_EdgePointer>& t) {
    t.Field("canvas", &game::UI_EdgePointer::canvas)
        .Field("pointer", &game::UI_EdgePointer::pointer)
        .Field("margin", &game::UI_EdgePointer::margin);
}
