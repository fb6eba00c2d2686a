/*
 * Derives a UI rectangle's size and place from its parent's rectangle, and keeps the Transform in
 * agreement with the result. Sizes are pulled up the parent chain on demand until a root canvas
 * supplies one, while positions are written into the Transform by Refresh, which first takes in a
 * move made from outside. What the last refresh wrote is remembered so that such a move can be
 * told from a changed layout. Corner and point queries first bring the whole chain up to date from
 * the root down, then convert through world space and the root canvas.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Only the scene-set values are declared; the cached lookups and the last written placement are
// worked out again at run time.
void Fields<UIRect>::Declare(TypeBuilder<UIRect>& type) {
    type.Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta);
}

UIRect::UIRect(const UIRect& other) : Component(other) {
    // Takes in a move of the original that no layout has read yet, so the anchoredPosition copied
    // below is current. The written state is not copied: laidOut starts false, and the copy's
    // first Refresh places its transform instead of reading it as a move.
    other.Refresh();
    anchorMin = other.anchorMin;
    anchorMax = other.anchorMax;
    pivot = other.pivot;
    anchoredPosition = other.anchoredPosition;
    sizeDelta = other.sizeDelta;
}

void UIRect::OnCreate() { RefreshChain(); }

// One change counter guards both pointers, so they are refetched after a structural change and
// otherwise cost a comparison. A nested canvas does not drive its rectangle, which is then laid
// out like any other.
void UIRect::LookUp() const {
    const uint64_t now = SceneObject::StructureChanges();
    if (lookedUpAt == now) return;
    Canvas* own = GetComponent<Canvas>();
    drivingCanvas = own && own->IsRoot() ? own : nullptr;
    const Transform* parent = transform().Parent();
    // Only the direct parent counts: if it has no UIRect, the size falls back to sizeDelta and the
    // anchor point to the parent's origin.
    parentRect = parent ? parent->sceneObject().GetComponent<UIRect>() : nullptr;
    lookedUpAt = now;
}

Canvas* UIRect::DrivingCanvas() const {
    LookUp();
    return drivingCanvas;
}

const UIRect* UIRect::ParentRect() const {
    LookUp();
    return parentRect;
}

Canvas* UIRect::RootCanvas() const {
    const uint64_t now = SceneObject::StructureChanges();
    if (rootLookedUpAt != now) {
        rootCanvas = nullptr;
        // The walk goes on to the top and each canvas found replaces the one before, which leaves
        // the outermost.
        for (const Transform* t = &transform(); t; t = t->Parent())
            if (Canvas* canvas = t->sceneObject().GetComponent<Canvas>()) rootCanvas = canvas;
        rootLookedUpAt = now;
    }
    return rootCanvas;
}

Vec2 UIRect::Size() const {
    if (const Canvas* canvas = DrivingCanvas()) return canvas->Size();
    const UIRect* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2{};
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of -20, the width is 800 * 0.5
    // - 20 = 380. Equal anchors leave just the delta.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect UIRect::LocalRect() const {
    const Vec2 size = Size();
    // A root canvas's rectangle is centred on its origin whatever its pivot field says; CanvasRect
    // relies on this when it adds half the size.
    const Vec2 p = DrivingCanvas() ? Vec2{0.5f, 0.5f} : pivot;
    return {-size.x * p.x, -size.y * p.y, size.x, size.y};
}

Vec2 UIRect::AnchorReference() const {
    const UIRect* parent = ParentRect();
    if (!parent) return {};
    const Rect area = parent->LocalRect();
    // When the anchors are apart, the pivot picks the point between them. A parent from x = -400
    // and 800 wide, with anchors 0.25 and 0.75 and pivot 0, gives -400 + 800 * 0.25 = -200.
    const Vec2 at{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                  anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {area.x + area.width * at.x, area.y + area.height * at.y};
}

void UIRect::Refresh() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        canvas->UpdatePlacement();
        laidOut = true;
        return;
    }
    Transform& t = transform();
    const Vec3 local = t.LocalPosition();
    Transform* parent = t.Parent();
    const Vec2 reference = AnchorReference();
    Vec2& position = anchoredPosition;
    // On the first layout there is nothing to compare with, so anchoredPosition wins over whatever
    // the transform holds. Later, a local x or y other than the one last written means something
    // else moved it.
    if (laidOut) {
        if (writtenParent.Raw() != parent) {
            // Reparented: where the transform now stands is the position in the new parent.
            position = Vec2{local.x, local.y} - reference;
        } else if (local.x != writtenLocal.x || local.y != writtenLocal.y) {
            // Moved from outside, against the layout that was in force then.
            position = Vec2{local.x, local.y} - writtenReference;
        }
    }
    // If the reference was 100 and the offset 20, 120 was written. A move to 150 makes the offset
    // 50, and if the reference has meanwhile become 200, the transform now goes to 250.
    writtenReference = reference;
    writtenLocal = reference + position;
    writtenParent = parent;
    laidOut = true;
    // Writes only on a real difference, and hands z through because the layout does not own it.
    if (writtenLocal.x != local.x || writtenLocal.y != local.y)
        t.SetLocalPosition({writtenLocal.x, writtenLocal.y, local.z});
}

void UIRect::RefreshChain() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = &transform(); t; t = t->Parent()) chain.push_back(t);
    // Collected from the leaf up, so walked backwards: a canvas must settle its size before the
    // rectangles below measure against it. A canvas without a UIRect still needs its placement
    // updated.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject& object = (*it)->sceneObject();
        if (const UIRect* rect = object.GetComponent<UIRect>())
            rect->Refresh();
        else if (const Canvas* canvas = object.GetComponent<Canvas>())
            canvas->UpdatePlacement();
    }
}

void UIRect::SetAnchorMin(Vec2 value) {
    // An outside move still pending must be measured against the old anchors; the second call then
    // writes the place the new ones give.
    Refresh();
    anchorMin = value;
    Refresh();
}

void UIRect::SetAnchorMax(Vec2 value) {
    Refresh();
    anchorMax = value;
    Refresh();
}

void UIRect::SetPivot(Vec2 value) {
    Refresh();
    pivot = value;
    Refresh();
}

Vec2 UIRect::AnchoredPosition() const {
    Refresh();
    return anchoredPosition;
}

void UIRect::SetAnchoredPosition(Vec2 value) {
    // Without this first call, a pending outside move would be found by the second one and
    // overwrite the value just set.
    Refresh();
    anchoredPosition = value;
    Refresh();
}

Vec3 UIRect::AnchoredPosition3D() const {
    const Vec2 p = AnchoredPosition();
    return {p.x, p.y, transform().LocalPosition().z};
}

void UIRect::SetAnchoredPosition3D(Vec3 value) {
    SetAnchoredPosition({value.x, value.y});
    Transform& t = transform();
    // Read again after the x and y were written, so that setting z does not put the old ones back.
    // Refresh compares only x and y, so the new z does not count as a move.
    const Vec3 local = t.LocalPosition();
    t.SetLocalPosition({local.x, local.y, value.z});
}

std::array<Vec3, 4> UIRect::WorldCorners() const {
    RefreshChain();
    const Rect r = LocalRect();
    const Mat4 toWorld = transform().LocalToWorldMatrix();
    return {toWorld.MultiplyPoint({r.x, r.y, 0.0f}), toWorld.MultiplyPoint({r.x, r.y + r.height, 0.0f}),
            toWorld.MultiplyPoint({r.x + r.width, r.y + r.height, 0.0f}),
            toWorld.MultiplyPoint({r.x + r.width, r.y, 0.0f})};
}

std::array<Vec2, 4> UIRect::ScreenCorners() const {
    const std::array<Vec3, 4> world = WorldCorners();
    const Canvas* canvas = RootCanvas();
    std::array<Vec2, 4> screen;
    for (size_t i = 0; i < 4; ++i)
        screen[i] = canvas ? canvas->WorldToScreenPoint(world[i]) : Vec2{world[i].x, world[i].y};
    return screen;
}

namespace {
// Takes the extremes of all points, so a rotated rectangle gets its enclosing box. Needs at least
// one point.
template <class Points> Rect BoxAround(const Points& points) {
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
} // namespace

Rect UIRect::ScreenRect() const { return BoxAround(ScreenCorners()); }

Rect UIRect::CanvasRect() const {
    const std::array<Vec3, 4> world = WorldCorners();
    const Canvas* canvas = RootCanvas();
    std::array<Vec2, 4> inCanvas;
    const Vec2 half = canvas ? canvas->Size() * 0.5f : Vec2{};
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 p = canvas ? canvas->transform().InverseTransformPoint(world[i]) : world[i];
        // Canvas-local points are measured from its centre: on an 800 by 600 canvas, (-400, -300)
        // becomes (0, 0).
        inCanvas[i] = Vec2{p.x, p.y} + half;
    }
    return BoxAround(inCanvas);
}

Vec2 UIRect::LocalToScreenPoint(Vec2 local) const {
    RefreshChain();
    const Vec3 world = transform().TransformPoint({local.x, local.y, 0.0f});
    const Canvas* canvas = RootCanvas();
    return canvas ? canvas->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

bool UIRect::ContainsScreenPoint(Vec2 screen) const {
    RefreshChain();
    const Transform& t = transform();
    Vec3 hit;
    if (const Canvas* canvas = RootCanvas()) {
        // No point on this rectangle's plane means no hit.
        if (!canvas->ScreenPointToPlane(screen, t, hit)) return false;
    } else {
        // Without a canvas, screen and world x and y are taken as the same, as in ScreenCorners.
        hit = {screen.x, screen.y, t.Position().z};
    }
    // Testing in local space keeps the test exact for a rotated or scaled rectangle, where
    // ScreenRect would also take in the corners of its box.
    const Vec3 local = t.InverseTransformPoint(hit);
    return LocalRect().Contains({local.x, local.y});
}

} // namespace engine
