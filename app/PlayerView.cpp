/*
 * Turns one moment of the running scene into a PlayerView: screen points, the day panel's numbers
 * and the buttons one can press. LookAtScreen starts from an empty view and lets ReadPanel,
 * ReadPrompts and ReadWorld fill separate fields of it, so a field still empty at the end means
 * the thing was not seen. World positions pass through the camera, while UI positions come from
 * their own rects. CurrentStep then works on the copied data alone and does not touch the scene
 * again.
 */
#include "app/PlayerView.h"

#include <charconv>

#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/character/CharacterController.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DayProgressItem.h"
#include "game/ui/UI_DirectionArrow.h"
#include "game/ui/UI_TouchBubble.h"
#include "game/world/FlowObject.h"
#include "game/world/NormalObject.h"

namespace app {

namespace {

// The screen point of a world point, when it lies in front of the camera.
std::optional<Vec2> Project(const engine::Camera& camera, engine::Vec3 world) {
    // A point behind the camera still gets an x and y, so without the depth test it would pass for
    // something in view. A point in front but beyond the screen's edges is returned as it is;
    // PlayerView::OnScreen tells those apart.
    const engine::Vec3 s = camera.WorldToScreenPoint(world);
    if (s.z <= 0.0f) return std::nullopt;
    return Vec2{s.x, s.y};
}

// The middle of an object's body: its collider's centre, else its origin.
engine::Vec3 Middle(const engine::SceneObject& object) {
    const engine::Transform& t = object.transform();
    // The collider's centre is relative to its object, so it has to go through the transform to
    // become a world point.
    if (const auto* collider = object.GetComponent<engine::Collider>()) return t.TransformPoint(collider->Center());
    return t.Position();
}

// The kind an icon shows: sprites are named after the kinds ("Log").
game::ObjectType KindOfIcon(const engine::Image* icon) {
    const engine::Sprite* sprite = icon ? icon->GetSprite() : nullptr;
    // No image, no sprite and a sprite whose name matches no kind exactly all end as None.
    if (!sprite) return game::ObjectType::None;
    for (const auto& [kind, name] : engine::EnumNames<game::ObjectType>::entries)
        if (sprite->name == name) return kind;
    return game::ObjectType::None;
}

// The whole text must be a number: "12" gives 12, while "12/20", " 3", "+3", an empty text and a
// number too big for int give nothing.
std::optional<int> ReadNumber(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A null object counts as hidden, so callers can pass optional parts of a slot unchecked.
bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

void ReadPanel(const engine::Scene& scene, PlayerView& view) {
    const game::UI_DayProgress* panel = scene.FindComponent<game::UI_DayProgress>();
    if (!panel) return;
    for (const engine::Text* text : panel->sceneObject().GetComponentsInChildren<engine::Text>())
        if (text->GetText().rfind("DAY ", 0) == 0) {
            // "DAY 12" leaves "12" after its first four characters and gives 12; "DAY ?" gives 0,
            // the same as no day seen.
            view.day = ReadNumber(text->GetText().substr(4)).value_or(0);
            break;
        }
    for (int i = 0; i < panel->SlotCount(); ++i) {
        const game::UI_DayProgressItem* slot = panel->Item(i);
        // Hidden slots are left out, so an index into view.steps need not be the slot's index in
        // the panel.
        if (!slot || !Shown(&slot->sceneObject())) continue;
        SeenStep step;
        step.kind = KindOfIcon(slot->ProgressImage());
        // The count stays empty when its text is hidden or is no plain number, which is not the
        // same as a count of 0.
        if (Shown(slot->TextObject()) && slot->ProgressText()) step.count = ReadNumber(slot->ProgressText()->GetText());
        step.done = Shown(slot->CheckObject());
        view.steps.push_back(step);
    }
}

void ReadWorld(const engine::Scene& scene, const engine::Camera& camera, PlayerView& view) {
    if (const auto* castaway = scene.FindComponent<game::CharacterController>()) {
        view.castaway = Project(camera, castaway->GetPosition());
        // The size is checked before the raft's index is used, and a raft that is not active
        // leaves view.raft empty.
        const auto& bodies = castaway->StateObjects();
        if (bodies.size() > game::CharacterController::Raft)
            if (const engine::SceneObject* raft = bodies[game::CharacterController::Raft].Get(); Shown(raft))
                view.raft = Project(camera, raft->transform().Position());
    }
    for (const game::NormalObject* object : scene.FindComponents<game::NormalObject>()) {
        // A floating object that is shrinking away, or flying into the panel, is gone.
        if (const auto* flow = dynamic_cast<const game::FlowObject*>(object); flow && !flow->EnableGet()) continue;
        if (std::optional<Vec2> at = Project(camera, Middle(object->sceneObject())))
            view.things.push_back({object->ObjectType(), *at});
    }
}

void ReadPrompts(const engine::Scene& scene, PlayerView& view) {
    if (const auto* bubble = scene.FindComponent<game::UI_TouchBubble>())
        if (const auto* rect = bubble->GetComponent<engine::UIRect>()) view.touchBubble = rect->LocalToScreenPoint({});
    // The arrow's picture points down at rest; the arrow turns it towards its target.
    if (const auto* arrow = scene.FindComponent<game::UI_DirectionArrow>())
        if (const auto* picture = arrow->sceneObject().GetComponentInChildren<engine::Image>())
            if (const auto* rect = picture->GetComponent<engine::UIRect>()) {
                // Subtracting the picture's origin from a point below it leaves only the
                // direction: (100, 199) minus (100, 200) gives (0, -1). A picture scaled to
                // nothing puts both on one point, which has no direction, hence the length test.
                const Vec2 tip = rect->LocalToScreenPoint({0.0f, -1.0f}) - rect->LocalToScreenPoint({});
                if (tip.Length() > 0.0f) view.arrow = tip.Normalized();
            }
    // A popup's buttons: those always on the screen (the sound switch) are not play.
    for (const engine::Button* button : scene.FindComponents<engine::Button>()) {
        if (!button->interactable || !button->IsActiveAndEnabled() || !button->GetComponentInParent<game::UIPopup>())
            continue;
        if (const auto* rect = button->GetComponent<engine::UIRect>()) {
            const engine::Rect r = rect->ScreenRect();
            view.buttons.push_back({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        }
    }
}

} // namespace

// The pointer leads into steps, so it holds only while this view lives and its steps are
// unchanged.
const SeenStep* PlayerView::CurrentStep() const {
    for (const SeenStep& step : steps)
        if (!step.done) return &step;
    return nullptr;
}

PlayerView LookAtScreen(engine::Scene& scene) {
    PlayerView view;
    view.screenSize = {static_cast<float>(engine::Input::ScreenWidth()),
                       static_cast<float>(engine::Input::ScreenHeight())};
    ReadPanel(scene, view);
    ReadPrompts(scene, view);
    // Without a main camera the castaway, raft and things stay empty, but the panel and prompts
    // are still read.
    if (const engine::Camera* camera = engine::Camera::Main()) ReadWorld(scene, *camera, view);
    return view;
}

} // namespace app
