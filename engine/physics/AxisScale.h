#pragma once
// How an object's scale sizes a shape that has a long axis: its length by the scale
// along the axis, its radius by the larger of the two across it.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

struct AxisScale {
    float along = 1.0f;
    float across = 1.0f;

    AxisScale(Vec3 scale, Axis axis) {
        const float x = std::abs(scale.x), y = std::abs(scale.y), z = std::abs(scale.z);
        along = axis == Axis::X ? x : (axis == Axis::Y ? y : z);
        across = axis == Axis::X ? std::max(y, z) : (axis == Axis::Y ? std::max(x, z) : std::max(x, y));
    }
};

} // namespace engine
