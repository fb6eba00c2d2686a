/*
 * Turns screen points, viewport corners and world points into one another through the main camera.
 * The screen-point and corner versions build a ray from the camera and pass it to the ray
 * versions, which both end in Project. With no main camera the vector results are zero and
 * IsVisible is false, so callers get a value either way.
 */
#include "game/core/Function.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {
// Where the ray meets the plane through the origin with the given normal axis component.
Vec3 Project(const engine::Ray& ray, float along, float originAlong) {
    // Near zero the division would blow up, so t becomes 0. Otherwise an origin 10 above the plane
    // with a direction component of -0.5 gives t = 20.
    const float t = engine::Maths::Approximately(along, 0.0f) ? 0.0f : -originAlong / along;
    return ray.origin + ray.direction * t;
}
} // namespace

Vec3 Function::GetWorldPositionOnPlaneZ(const engine::Ray& ray, float) {
    return Project(ray, ray.direction.y, ray.origin.y);
}

Vec3 Function::GetWorldPositionOnPlaneY(const engine::Ray& ray, float) {
    return Project(ray, ray.direction.z, ray.origin.z);
}

Vec3 Function::GetWorldPositionOnPlaneZ(Vec3 mousePos, float z) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? GetWorldPositionOnPlaneZ(camera->ScreenPointToRay(mousePos), z) : Vec3{};
}

Vec3 Function::GetWorldPositionOnPlaneY(Vec3 mousePos, float y) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? GetWorldPositionOnPlaneY(camera->ScreenPointToRay(mousePos), y) : Vec3{};
}

float Function::GetAngle(float x, float y) {
    const float r = std::atan2(x, y);
    float deg = r / 3.1415927f * 180.0f;
    // atan2 gives negative angles when x is negative, so those move up a full turn: (-1, 0) comes
    // out as -90 and leaves as 270.
    if (deg < 0.0f) deg += 360.0f;
    return deg;
}

Vec3 Function::GetCameraEdgePosition(CameraEdge cameraEdge) {
    Vec3 viewport;
    switch (cameraEdge) {
    case CameraEdge::TopLeft: viewport = {0, 1, 0}; break;
    case CameraEdge::TopRight: viewport = {1, 1, 0}; break;
    case CameraEdge::BotLeft: viewport = {0, 0, 0}; break;
    case CameraEdge::BotRight: viewport = {1, 0, 0}; break;
    default: return {};
    }
    engine::Camera* camera = engine::Camera::Main();
    return camera ? GetWorldPositionOnPlaneZ(camera->ViewportPointToRay(viewport), 0.0f) : Vec3{};
}

bool Function::IsVisible(const engine::Bounds& bounds) {
    engine::Camera* camera = engine::Camera::Main();
    return camera && engine::Camera::TestPlanesAABB(camera->FrustumPlanes(), bounds);
}

Vec2 Function::WorldToUIWorldSpace(engine::Canvas& parentCanvas, Vec3 worldPos, float offset) {
    const Vec3 p = worldPos + Vec3::Up() * offset;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    const Vec3 s = camera->WorldToScreenPoint(p);
    // The depth in s.z is dropped, as the canvas takes a flat screen point.
    const Vec3 onCanvas = parentCanvas.ScreenToWorldPoint(Vec2{s.x, s.y});
    return {onCanvas.x, onCanvas.y};
}

} // namespace game
