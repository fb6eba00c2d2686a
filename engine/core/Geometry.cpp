#include "engine/core/Geometry.h"

#include <cmath>

namespace engine {

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
    const Vec3 c = m.MultiplyPoint(local.center);
    Vec3 e;
    // The extents of a transformed box: each axis gathers the absolute rotated extents.
    for (int row = 0; row < 3; ++row) {
        const float v = std::fabs(m.At(row, 0)) * local.extents.x + std::fabs(m.At(row, 1)) * local.extents.y +
                        std::fabs(m.At(row, 2)) * local.extents.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
    }
    return {c, e};
}

} // namespace engine
