#include "engine/ui/UI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Where a canvas's object sits in the scene's tree: the root's place among the roots,
// then the place among its siblings at each level down. Empty when the scene's walk
// from its roots would not reach the canvas as a root canvas: an object on the way is
// inactive, or one above holds a canvas of its own (which the canvas then belongs to).
std::vector<size_t> RootCanvasPath(const Canvas& canvas, const std::vector<SceneObject*>& roots) {
    std::vector<size_t> path;
    const Transform* at = &canvas.transform();
    for (const Transform* parent = at->Parent();; at = parent, parent = at->Parent()) {
        const SceneObject& object = at->sceneObject();
        if (!object.ActiveSelf()) return {};
        if (at != &canvas.transform() && object.GetComponent<Canvas>()) return {};
        if (parent) {
            const std::vector<Transform*>& siblings = parent->Children();
            const auto it = std::find(siblings.begin(), siblings.end(), at);
            if (it == siblings.end()) return {};
            path.push_back(size_t(it - siblings.begin()));
        } else {
            const auto it = std::find(roots.begin(), roots.end(), &object);
            if (it == roots.end()) return {};
            path.push_back(size_t(it - roots.begin()));
            break;
        }
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void Visit(Transform& at, const std::function<void(Graphic&)>& visit) {
    SceneObject& object = at.sceneObject();
    if (!object.ActiveSelf()) return;
    const Canvas* nested = object.GetComponent<Canvas>();
    // A disabled nested canvas hides its whole branch, not just the graphics on its own object.
    if (nested && !nested->Enabled()) return;
    if (const UIRect* rect = object.GetComponent<UIRect>())
        rect->Refresh();
    else if (nested)
        nested->UpdatePlacement();
    Ref<SceneObject> self(&object);
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!self) return;
        if (graphic->Enabled()) visit(*graphic);
    }
    // A copy of the list, so that a change to the children during the walk does not invalidate
    // this loop's iterators.
    const std::vector<Transform*> children = at.Children();
    for (Transform* child : children) Visit(*child, visit);
}

} // namespace

std::vector<Canvas*> UI::Canvases(Scene& scene) {
    // From the few canvases there are rather than a walk over every object in the scene.
    std::vector<std::pair<std::vector<size_t>, Canvas*>> placed;
    std::vector<SceneObject*> roots;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->Attached() || !canvas->Alive() || &canvas->scene() != &scene || !canvas->Enabled()) continue;
        // The object's first live canvas is the one that counts.
        if (canvas->sceneObject().GetComponent<Canvas>() != canvas) continue;
        if (roots.empty()) roots = scene.Roots();
        std::vector<size_t> path = RootCanvasPath(*canvas, roots);
        if (!path.empty()) placed.emplace_back(std::move(path), canvas);
    }
    // Hierarchy order first, so that the stable sort keeps it among equal sorting orders.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> found;
    found.reserve(placed.size());
    for (const auto& p : placed) found.push_back(p.second);
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return found;
}

void UI::ForEachGraphic(Canvas& canvas, const std::function<void(Graphic&)>& visit) {
    Visit(canvas.transform(), visit);
}

std::vector<Graphic*> UI::RaycastAll(Scene& scene, Vec2 screen) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvases(scene))
        ForEachGraphic(*canvas, [&](Graphic& graphic) {
            if (!graphic.raycastTarget) return;
            const UIRect* rect = graphic.GetUIRect();
            if (rect && rect->ContainsScreenPoint(screen)) hits.push_back(&graphic);
        });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UI::Raycast(Scene& scene, Vec2 screen) {
    const std::vector<Graphic*> hits = RaycastAll(scene, screen);
    return hits.empty() ? nullptr : hits.front();
}

bool UI::IsScreenPointOverUI(Scene& scene, Vec2 screen) { return Raycast(scene, screen) != nullptr; }

bool UI::IsPointerOverUI(int fingerId) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    // Any negative id means the mouse, not just -1.
    if (fingerId < 0) return IsScreenPointOverUI(engine->scene(), Input::MousePosition());
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == fingerId) return IsScreenPointOverUI(engine->scene(), touch.position);
    }
    return false;
}

void CollectUIDrawList(Scene& scene, DrawList2D& list) {
    // A glyph atlas that grows midway moves the texture coordinates of what came
    // before; the second pass finds every glyph in place.
    for (int pass = 0; pass < 2; ++pass) {
        // Cleared in each pass, or the second would add every triangle twice.
        list.Clear();
        const int atlasChanges = Font::AtlasChanges();
        for (Canvas* canvas : UI::Canvases(scene))
            UI::ForEachGraphic(*canvas, [&](Graphic& graphic) { graphic.Populate(list); });
        // An unchanged counter means that no atlas moved under the coordinates just written, so
        // the list stands after one pass.
        if (Font::AtlasChanges() == atlasChanges) return;
    }
}

} // namespace engine
