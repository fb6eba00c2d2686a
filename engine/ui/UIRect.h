#pragma once
// A rectangle of the UI, placed in its parent's rectangle by anchors and a pivot.
// Anchors are fractions of the parent's rectangle (0 left/bottom, 1 right/top); the
// pivot is the fraction of this rectangle that its transform's origin marks. The
// anchored position is the pivot's offset from the anchor point and the size delta is
// what the rectangle adds to the span between its anchors, both in the parent's units
// (canvas units when nothing between is scaled).
//
// The transform is kept in step: the rectangle writes its local x and y whenever the
// layout is read, and a transform moved by anything else (a world position set on the
// canvas plane, a reparenting) becomes the new anchored position. So world positions of
// UI elements are points on the canvas plane, both ways.
#include <array>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Canvas;
class Transform;

class UIRect : public Component {
public:
    UIRect() = default;
    // A copy (an instantiated template) lays itself out afresh in its new parent from
    // the original's anchored position.
    UIRect(const UIRect& other);

    void OnCreate() override; // lays the transform out from the scene-set values

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetPivot(Vec2 value);
    void SetSizeDelta(Vec2 value) { sizeDelta = value; }

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    // With the local z as the third component.
    Vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vec3 value);

    // The rectangle's size in its own local units.
    Vec2 Size() const;
    // The rectangle around the pivot in its own local units (x, y is the bottom-left).
    Rect LocalRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;
    std::array<Vec2, 4> ScreenCorners() const;
    // The box around the screen corners, in pixels from the bottom-left.
    Rect ScreenRect() const;
    // The box around the corners in canvas units from the canvas's bottom-left.
    Rect CanvasRect() const;
    // Whether the point of this rectangle's plane under a screen point lies inside it.
    bool ContainsScreenPoint(Vec2 screen) const;

    // The outermost canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;
    // Screen pixels of a point of this rectangle's local plane.
    Vec2 LocalToScreenPoint(Vec2 local) const;

    // Brings this rectangle and those above it up to date with the screen and their
    // transforms. The queries above call it; drawing calls it from the root down.
    void RefreshChain() const;
    // This rectangle only; the parent's must be current.
    void Refresh() const;

private:
    friend struct Fields<UIRect>;

    // The canvas that sets this rectangle, when this is a root canvas's own rectangle.
    Canvas* DrivingCanvas() const;
    const UIRect* ParentRect() const;
    // The anchor point in the parent's local units.
    Vec2 AnchorReference() const;

    // Scene-set.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    mutable Vec2 anchoredPosition; // follows the transform when it is moved from outside
    Vec2 sizeDelta{100.0f, 100.0f};

    // The canvases and the parent's rectangle as last found; found again after any
    // change to the tree's components or parents (layouts walk these many times a frame).
    // The root canvas apart, as a layout does not need it.
    void LookUp() const;
    mutable uint64_t lookedUpAt = 0;
    mutable Canvas* drivingCanvas = nullptr;
    mutable const UIRect* parentRect = nullptr;
    mutable uint64_t rootLookedUpAt = 0;
    mutable Canvas* rootCanvas = nullptr;

    // What the last refresh wrote, to tell a transform moved from outside.
    mutable bool laidOut = false;
    mutable Vec2 writtenLocal;
    mutable Vec2 writtenReference;
    mutable Ref<Transform> writtenParent;
};

template <> struct Fields<UIRect> { static void Declare(TypeBuilder<UIRect>& type); };

} // namespace engine
