#pragma once
// Geometry between the screen, the main camera and the world. The sea is the plane y = 0.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "game/core/Types.h"

namespace engine {
class Canvas;
}

namespace game {

// A corner of the main camera's view.
enum class CameraEdge : int32_t { TopLeft = 0, TopRight = 1, BotLeft = 2, BotRight = 3 };

class Function {
public:
    Function() = delete;

    // The point of the sea plane under a screen point (pixels; z goes to the camera).
    // The plane argument does not move the plane; every caller passes 0.
    static Vec3 GetWorldPositionOnPlaneZ(Vec3 mousePos, float z);
    // Where the ray's line meets y = 0, behind its origin too; a ray parallel to the plane gives its origin.
    static Vec3 GetWorldPositionOnPlaneZ(const engine::Ray& ray, float z);
    // The same against the vertical plane z = 0.
    static Vec3 GetWorldPositionOnPlaneY(Vec3 mousePos, float y);
    static Vec3 GetWorldPositionOnPlaneY(const engine::Ray& ray, float y);
    // Degrees in [0, 360), from +y towards +x: (0, 1) is 0, (1, 0) is 90.
    static float GetAngle(float x, float y);
    // The sea point under a corner of the main camera's view; (0, 0, 0) for an unknown corner.
    static Vec3 GetCameraEdgePosition(CameraEdge cameraEdge);
    // False when the box lies wholly outside the main camera's view.
    static bool IsVisible(const engine::Bounds& bounds);
    // The point on the canvas's plane where a point offset world units above worldPos shows.
    static Vec2 WorldToUIWorldSpace(engine::Canvas& parentCanvas, Vec3 worldPos, float offset = 0.0f);
};

} // namespace game
