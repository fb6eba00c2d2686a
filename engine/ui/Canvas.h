#pragma once
// The root of a UI tree. Its rectangle covers the screen (or its camera's part of it)
// and is measured in canvas units: pixels divided by the scale factor, so a layout
// made for the reference resolution fits any window. With a camera the canvas is a
// plane planeDistance in front of it, filling its view; without one the canvas lies
// on the plane z = 0 with world x and y equal to screen pixels.
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Camera;
class Transform;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // How the reference resolution is fitted to the screen when the aspects differ.
    enum class MatchMode {
        MatchWidthOrHeight, // blends the width and height ratios by matchWidthOrHeight
        Expand,             // the whole reference stays visible; the canvas grows on one axis
        Shrink              // the reference fills the screen; part of it falls outside
    };

    // Scene-set.
    Ref<Camera> camera;           // the UI camera; none: the canvas is the screen in pixels
    float planeDistance = 100.0f; // world units in front of the camera
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{540.0f, 960.0f}; // canvas units of the screen the layout was made for
    MatchMode matchMode = MatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f; // 0: the width decides the scale, 1: the height
    float scaleFactor = 1.0f;        // screen pixels per canvas unit with ConstantPixelSize
    int sortingOrder = 0;            // canvases draw from low to high, hierarchy order among equals

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    // Every canvas that exists, on an object or not: the UI finds the scene's root
    // canvases from these rather than walking the whole scene each time it looks.
    static const std::vector<Canvas*>& All();

    // Adds the canvas's own UIRect when the object has none.
    void OnCreate() override;

    // Screen pixels per canvas unit, from the screen size in force now.
    float ScaleFactor() const;
    // The canvas's part of the screen in pixels (the camera's rectangle, or the screen).
    Rect PixelRect() const;
    // The canvas's rectangle in canvas units.
    Vec2 Size() const;
    // The camera the canvas is seen by, or null when it is the screen itself.
    Camera* GetCamera() const;
    // A canvas inside another canvas is part of that one's tree, not a root.
    bool IsRoot() const;

    // Puts the canvas's transform where the rules above say. Every query runs it, so
    // the layout follows the screen size and the camera without a frame's delay.
    void UpdatePlacement() const;

    Vec2 WorldToScreenPoint(Vec3 world) const;
    // The ray through a screen point: the camera's, or straight along +z without one.
    Ray ScreenPointToRay(Vec2 screen) const;
    // Where the ray through a screen point meets the plane of a transform's x-y plane;
    // false when the ray runs parallel to it.
    bool ScreenPointToPlane(Vec2 screen, const Transform& plane, Vec3& world) const;
    // The world point of the canvas's own plane under a screen point.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

private:
    friend struct Fields<Canvas>;
};

template <> struct EnumNames<Canvas::ScaleMode> {
    static constexpr std::pair<Canvas::ScaleMode, const char*> entries[] = {
        {Canvas::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {Canvas::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

template <> struct EnumNames<Canvas::MatchMode> {
    static constexpr std::pair<Canvas::MatchMode, const char*> entries[] = {
        {Canvas::MatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
        {Canvas::MatchMode::Expand, "Expand"},
        {Canvas::MatchMode::Shrink, "Shrink"}};
};

template <> struct Fields<Canvas> { static void Declare(TypeBuilder<Canvas>& type); };

} // namespace engine
