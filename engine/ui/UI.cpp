/*
 * Walks the scene for its root canvases and walks each canvas for its graphics, in drawing order.
 * Drawing and hit testing share this one walk: CollectUIDrawList lets each graphic add its
 * triangles as it is visited, while RaycastAll collects the graphics under a point and reverses
 * them, so the topmost comes first. Rectangles are refreshed on the way down, parent before child,
 * because a child's layout reads its parent's.
 */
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

// Depth first, parents before children. An inactive object ends the search of its whole branch,
// and so does a disabled canvas: enabled canvases nested in it are not found either.
void FindCanvases(Transform& at, std::vector<Canvas*>& found) {
    SceneObject& object = at.sceneObject();
    if (!object.ActiveSelf()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        // What lies below belongs to this canvas, nested canvases included.
        if (canvas->Enabled()) found.push_back(canvas);
        return;
    }
    for (Transform* child : at.Children()) FindCanvases(*child, found);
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
    std::vector<Canvas*> found;
    for (SceneObject* root : scene.Roots()) FindCanvases(root->transform(), found);
    // Stability keeps hierarchy order among equals: canvases A, B, C with orders 1, 0, 1 come out
    // as B, A, C.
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
