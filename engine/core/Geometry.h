#pragma once
// Rays, planes and boxes.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0.0f;
    float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
};

// An axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents; // half the size on each axis
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
};

// The axis-aligned box around local once m has moved, turned and scaled it.
Bounds TransformBounds(const Bounds& local, const Mat4& m);

// A rectangle in normalised or pixel units, from its bottom-left corner.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

} // namespace engine
