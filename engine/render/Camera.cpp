/*
 * Turns a camera's transform and lens fields into matrices, rays and frustum planes, and converts
 * points between world, viewport and screen space. A world point passes through the camera's
 * rotation and half extents to the viewport, then through the pixel rectangle to the screen; the
 * opposite methods take the same steps backwards. Only the main camera is remembered between
 * calls: the rest is worked out each time from the current fields, the transform and Input's
 * screen size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

void Fields<Camera>::Declare(TypeBuilder<Camera>& type) {
    type.Field("projection", &Camera::projection)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("viewport", &Camera::viewport);
}

Camera* Camera::Main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Every touch asks for it: keep the last answer while it still holds.
    static Ref<Camera> last;
    auto isMain = [](Camera& camera) {
        return camera.Enabled() && camera.sceneObject().ActiveInHierarchy() &&
               camera.sceneObject().CompareTag("MainCamera");
    };
    // The remembered camera must still belong to the current engine's scene, so a change of scene
    // starts a new search. While it passes, it stays the answer even if another tagged camera now
    // comes earlier in the scene.
    if (Camera* camera = last.Get(); camera && &camera->scene() == &engine->scene() && isMain(*camera)) return camera;
    for (Camera* camera : engine->scene().FindComponents<Camera>())
        if (isMain(*camera)) {
            last = camera;
            return camera;
        }
    last.Reset();
    return nullptr;
}

float Camera::PixelWidth() const { return static_cast<float>(Input::ScreenWidth()) * viewport.width; }

float Camera::PixelHeight() const { return static_cast<float>(Input::ScreenHeight()) * viewport.height; }

float Camera::Aspect() const {
    const float h = PixelHeight();
    // A rectangle without height, as before the window has a size, counts as square instead of
    // dividing by zero.
    return h > 0.0f ? PixelWidth() / h : 1.0f;
}

namespace {
// Half the view's width and height at one unit in front of a perspective camera, or the
// half-extents of an orthographic one.
Vec2 HalfExtents(const Camera& camera) {
    // These extents are world units at whatever distance: size 5 at aspect 0.5625 gives 2.8125 by
    // 5.
    if (camera.projection == Camera::Projection::Orthographic)
        return {camera.orthographicSize * camera.Aspect(), camera.orthographicSize};
    // A 60 degree view has tan 30 = 0.577 as its half height, so ten units away it spans about
    // 11.5 units.
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Maths::Deg2Rad);
    return {tanHalf * camera.Aspect(), tanHalf};
}
} // namespace

Mat4 Camera::WorldToCameraMatrix() const {
    // The camera's scale does not stretch the view.
    const Transform& t = transform();
    return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    if (projection == Projection::Orthographic) {
        const Vec2 half = HalfExtents(*this);
        return Mat4::Orthographic(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec2 half = HalfExtents(*this);
    // A perspective view widens with distance, so the offsets grow with z; at z = 0 every viewport
    // point falls on the camera itself. Viewport x = 0.75 maps to +0.5 of the half width.
    const float scale = projection == Projection::Orthographic ? 1.0f : v.z;
    const Vec3 local{(2.0f * v.x - 1.0f) * half.x * scale, (2.0f * v.y - 1.0f) * half.y * scale, v.z};
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    // Undoes the translation and then the rotation; scale is left out here too, so the result
    // agrees with WorldToCameraMatrix.
    const Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    const Vec2 half = HalfExtents(*this);
    float depth = 1.0f;
    if (projection == Projection::Perspective) {
        // A point in the camera's own plane has no image; keep the numbers finite.
        depth = std::fabs(local.z) < 1e-7f ? std::copysign(1e-7f, local.z) : local.z;
    }
    // Behind a perspective camera the depth is negative and x and y come out mirrored, so callers
    // tell such points by the negative z, which is returned unadjusted.
    return {(local.x / (half.x * depth) + 1.0f) * 0.5f, (local.y / (half.y * depth) + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const float w = PixelWidth(), h = PixelHeight();
    const float left = viewport.x * static_cast<float>(Input::ScreenWidth());
    const float bottom = viewport.y * static_cast<float>(Input::ScreenHeight());
    // With a viewport covering the right half of a 540 pixel screen, left and w are both 270, so
    // pixel 405 gives 0.5. An empty rectangle gives 0.
    return {w > 0.0f ? (s.x - left) / w : 0.0f, h > 0.0f ? (s.y - bottom) / h : 0.0f, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const float left = viewport.x * static_cast<float>(Input::ScreenWidth());
    const float bottom = viewport.y * static_cast<float>(Input::ScreenHeight());
    return {left + v.x * PixelWidth(), bottom + v.y * PixelHeight(), v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vec3 v) const {
    // The ray starts on the near plane, where the view begins.
    const Vec3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays all run parallel to the forward axis, while perspective rays fan out from
    // the camera. The latter need a near plane above zero: at zero the origin would be the
    // camera's own position and leave no direction.
    const Vec3 direction =
        projection == Projection::Orthographic ? transform().Forward() : (origin - transform().Position()).Normalized();
    return {origin, direction};
}

Ray Camera::ScreenPointToRay(Vec3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

std::array<Plane, 6> Camera::FrustumPlanes() const {
    // Each plane is a sum or difference of the clip matrix's last row and another row:
    // a point is inside when -w <= x, y, z <= w.
    const Mat4 m = ViewProjectionMatrix();
    auto row = [&m](int r) { return std::array<float, 4>{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const auto w = row(3);
    auto make = [&w](const std::array<float, 4>& r, float sign) {
        const Vec3 n{w[0] + sign * r[0], w[1] + sign * r[1], w[2] + sign * r[2]};
        const float d = w[3] + sign * r[3];
        const float len = n.Length();
        // Normal and offset are divided by the same length, so distances to the plane come out in
        // world units; TestPlanesAABB relies on this to compare them with the box's reach. A zero
        // normal is kept as it is.
        return len > 0.0f ? Plane{n / len, d / len} : Plane{n, d};
    };
    return {make(row(0), 1.0f),  make(row(0), -1.0f), make(row(1), 1.0f),
            make(row(1), -1.0f), make(row(2), 1.0f),  make(row(2), -1.0f)};
}

bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's corner furthest along the inward normal.
        const float reach = std::fabs(plane.normal.x) * bounds.extents.x +
                            std::fabs(plane.normal.y) * bounds.extents.y + std::fabs(plane.normal.z) * bounds.extents.z;
        // A centre 3 units outside with a reach of 2 gives -1 and is rejected; a reach of 4 keeps
        // the box. A box near a corner of the view can pass all six tests and still be out of
        // sight, which costs only a needless draw.
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

} // namespace engine
