#include "engine/physics/BulletOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

btVector3 SegmentClosest(const btVector3& p, const btVector3& from, const btVector3& to) {
    const btVector3 along = to - from;
    const btScalar length2 = along.length2();
    const btScalar t = length2 > 0 ? std::clamp((p - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
    return from + along * t;
}

btScalar SphereSphere(const btSphereShape& a, const btTransform& ta, const btSphereShape& b, const btTransform& tb) {
    return (ta.getOrigin() - tb.getOrigin()).length() - a.getRadius() - b.getRadius();
}

btScalar SphereCapsule(const btSphereShape& s, const btTransform& ts, const btCapsuleShape& c, const btTransform& tc) {
    btVector3 half(0, 0, 0);
    half[c.getUpAxis()] = c.getHalfHeight();
    const btVector3 from = tc * -half, to = tc * half;
    return (ts.getOrigin() - SegmentClosest(ts.getOrigin(), from, to)).length() - s.getRadius() - c.getRadius();
}

btScalar SphereBox(const btSphereShape& s, const btTransform& ts, const btBoxShape& box, const btTransform& tb) {
    const btVector3 local = tb.invXform(ts.getOrigin());
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btVector3 closest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                            std::clamp(local.z(), -h.z(), h.z()));
    if (closest == local) return -s.getRadius(); // the centre is inside
    return (local - closest).length() - s.getRadius();
}

// True when the bounds of shape (at t) lie wholly inside the box: the play-area case,
// where a general test would have to measure a deep overlap.
bool BoxContains(const btBoxShape& box, const btTransform& tb, const btCollisionShape& shape, const btTransform& t) {
    btVector3 lo, hi;
    shape.getAabb(t, lo, hi);
    const btVector3 centre = tb.invXform((lo + hi) * 0.5f);
    const btVector3 extent = tb.getBasis().transpose().absolute() * ((hi - lo) * 0.5f);
    const btVector3 h = box.getHalfExtentsWithMargin();
    return std::abs(centre.x()) + extent.x() <= h.x() && std::abs(centre.y()) + extent.y() <= h.y() &&
           std::abs(centre.z()) + extent.z() <= h.z();
}

} // namespace

btScalar Separation(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                    const btTransform& tb) {
    const int kindA = a.getShapeType(), kindB = b.getShapeType();
    if (kindA == SPHERE_SHAPE_PROXYTYPE) {
        const auto& sphere = static_cast<const btSphereShape&>(a);
        if (kindB == SPHERE_SHAPE_PROXYTYPE) return SphereSphere(sphere, ta, static_cast<const btSphereShape&>(b), tb);
        if (kindB == CAPSULE_SHAPE_PROXYTYPE)
            return SphereCapsule(sphere, ta, static_cast<const btCapsuleShape&>(b), tb);
        if (kindB == BOX_SHAPE_PROXYTYPE) return SphereBox(sphere, ta, static_cast<const btBoxShape&>(b), tb);
    } else if (kindB == SPHERE_SHAPE_PROXYTYPE) {
        if (kindA == CAPSULE_SHAPE_PROXYTYPE || kindA == BOX_SHAPE_PROXYTYPE) return Separation(b, tb, a, ta);
    }
    if (kindA == BOX_SHAPE_PROXYTYPE && BoxContains(static_cast<const btBoxShape&>(a), ta, b, tb)) return -1;
    if (kindB == BOX_SHAPE_PROXYTYPE && BoxContains(static_cast<const btBoxShape&>(b), tb, a, ta)) return -1;
    const auto& convexA = static_cast<const btConvexShape&>(a);
    const auto& convexB = static_cast<const btConvexShape&>(b);
    btGjkEpaSolver2::sResults result;
    // Measures the shapes' cores; their margins lie around them.
    if (!btGjkEpaSolver2::Distance(&convexA, ta, &convexB, tb, tb.getOrigin() - ta.getOrigin(), result)) return -1;
    return result.distance - convexA.getMargin() - convexB.getMargin();
}

} // namespace engine
