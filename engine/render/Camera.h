#pragma once
// A camera: what the scene looks like from a transform. It looks along its +z with +x
// to the right of the screen. Screen points are pixels from the bottom-left of the
// drawable; viewport points run from (0, 0) at the bottom-left to (1, 1) at the
// top-right; a point's z is its distance in front of the camera along its forward axis.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };

    // The first active, enabled camera tagged "MainCamera", or nullptr.
    static Camera* Main();

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearColor = true; // false: draws over what earlier cameras drew (only depth is cleared)
    int depth = 0;          // cameras draw from low to high depth
    uint32_t cullingMask = ~0u;
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};

    // The camera's rectangle on the screen, in pixels.
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;

    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Ray ScreenPointToRay(Vec3 screenPoint) const;
    Ray ViewportPointToRay(Vec3 viewportPoint) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 ScreenToViewportPoint(Vec3 screenPoint) const;
    Vec3 ViewportToScreenPoint(Vec3 viewportPoint) const;

    // Left, right, bottom, top, near, far; normals point into the view volume.
    std::array<Plane, 6> FrustumPlanes() const;
    // False when the box lies wholly on the outer side of at least one plane.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

template <> struct EnumNames<Camera::Projection> {
    static constexpr std::pair<Camera::Projection, const char*> entries[] = {
        {Camera::Projection::Perspective, "Perspective"}, {Camera::Projection::Orthographic, "Orthographic"}};
};

template <> struct Fields<Camera> { static void Declare(TypeBuilder<Camera>& type); };

} // namespace engine
