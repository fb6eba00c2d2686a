#include "engine/physics/BulletOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/BulletSideContact.h"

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

// The bounds of a shape at t, as a centre and half extents in the frame of tc.
struct Bounds {
    btVector3 centre, extent;
};
Bounds BoundsIn(const btTransform& tc, const btCollisionShape& shape, const btTransform& t) {
    btVector3 lo, hi;
    shape.getAabb(t, lo, hi);
    return {tc.invXform((lo + hi) * 0.5f), tc.getBasis().transpose().absolute() * ((hi - lo) * 0.5f)};
}

// The farthest point of the bounds from the container's centre, axis by axis.
btVector3 FarCorner(const Bounds& b) {
    return {std::abs(b.centre.x()) + b.extent.x(), std::abs(b.centre.y()) + b.extent.y(),
            std::abs(b.centre.z()) + b.extent.z()};
}

// The radius of a sphere about a shape's centre that holds it, the smallest one but for
// the cylinder's. A shape inside another has the smaller smallest sphere, so a larger
// value here rules containment out (and at worst leaves a pair to the general test).
btScalar EnclosingRadius(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin().length();
    case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(shape).getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return capsule.getRadius() + capsule.getHalfHeight();
    }
    case CYLINDER_SHAPE_PROXYTYPE:
        return static_cast<const btCylinderShape&>(shape).getHalfExtentsWithMargin().length();
    default: return BT_LARGE_FLOAT;
    }
}

// True when the bounds (in the container's frame) lie wholly inside the container. Round
// containers are convex, so holding the bounds' corners is enough.
bool Holds(const btCollisionShape& container, const Bounds& b) {
    switch (container.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 far = FarCorner(b);
        const btVector3 h = static_cast<const btBoxShape&>(container).getHalfExtentsWithMargin();
        return far.x() <= h.x() && far.y() <= h.y() && far.z() <= h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar r = static_cast<const btSphereShape&>(container).getRadius();
        return FarCorner(b).length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(container);
        const int up = capsule.getUpAxis();
        const btScalar r = capsule.getRadius(), half = capsule.getHalfHeight();
        // The far corner across the axis, and the corner's distance past the straight part.
        btVector3 far = FarCorner(b);
        const btScalar along = std::max(std::abs(b.centre[up]) + b.extent[up] - half, btScalar(0));
        far[up] = along;
        return far.length2() <= r * r;
    }
    default: return false;
    }
}

// True when shape (at t, within radius r of its centre) lies wholly inside the container
// (at tc): the case of a play area or a grown ripple, where a general test would have to
// measure a deep overlap.
bool Contains(const btCollisionShape& container, const btTransform& tc, const btCollisionShape& shape,
              const btTransform& t, btScalar r) {
    const int kind = container.getShapeType();
    if (kind != BOX_SHAPE_PROXYTYPE && kind != SPHERE_SHAPE_PROXYTYPE && kind != CAPSULE_SHAPE_PROXYTYPE) return false;
    // The cube about the shape's sphere settles one deep inside at little cost; nearer the
    // edge its bounds decide.
    if (Holds(container, {tc.invXform(t.getOrigin()), btVector3(r, r, r)})) return true;
    return Holds(container, BoundsIn(tc, shape, t));
}

// The room a sphere of radius r about p (in the world) has inside the container at tc;
// not positive when it does not fit.
btScalar RoomInside(const btCollisionShape& container, const btTransform& tc, const btVector3& p, btScalar r) {
    const btVector3 local = tc.invXform(p);
    switch (container.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(container).getHalfExtentsWithMargin();
        return std::min({h.x() - std::abs(local.x()), h.y() - std::abs(local.y()), h.z() - std::abs(local.z())}) - r;
    }
    case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(container).getRadius() - local.length() - r;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(container);
        const int up = capsule.getUpAxis();
        btVector3 off = local;
        off[up] = std::max(std::abs(local[up]) - capsule.getHalfHeight(), btScalar(0));
        return capsule.getRadius() - off.length() - r;
    }
    default: return 0;
    }
}

// What a container's reach grows with: a sphere, capsule or box no smaller in each holds
// all it held at the same pose. A sphere's and a capsule's margin is their radius.
btVector3 SizeOf(const btCollisionShape& container) {
    const auto& shape = static_cast<const btConvexInternalShape&>(container);
    return shape.getImplicitShapeDimensions() + btVector3(1, 1, 1) * shape.getMargin();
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
    // Upright shapes, and round ones beside them, are measured exactly.
    if (btScalar gap; MeasureUprightGap(a, ta, b, tb, gap)) return gap;
    // Only the larger can hold the other.
    const btScalar ra = EnclosingRadius(a), rb = EnclosingRadius(b);
    if (rb <= ra ? Contains(a, ta, b, tb, rb) : Contains(b, tb, a, ta, ra)) return -1;
    const auto& convexA = static_cast<const btConvexShape&>(a);
    const auto& convexB = static_cast<const btConvexShape&>(b);
    btGjkEpaSolver2::sResults result;
    // Measures the shapes' cores; their margins lie around them.
    if (!btGjkEpaSolver2::Distance(&convexA, ta, &convexB, tb, tb.getOrigin() - ta.getOrigin(), result)) return -1;
    return result.distance - convexA.getMargin() - convexB.getMargin();
}

SettledPair& SettledPair::Make(btBroadphasePair& pair, btDispatcher& dispatcher) {
    auto* made = new (dispatcher.allocateCollisionAlgorithm(sizeof(SettledPair))) SettledPair(dispatcher);
    pair.m_algorithm = made;
    return *made;
}

bool SettledPair::Holds(const btCollisionObject& a, const btCollisionObject& b) const {
    if (!(room2 > 0) || a.getCollisionShape() != shapeA || b.getCollisionShape() != shapeB) return false;
    const btCollisionObject& outer = outerIsA ? a : b;
    const btCollisionObject& inner = outerIsA ? b : a;
    if (inner.getUserIndex2() != (outerIsA ? resizesB : resizesA)) return false;
    if (outer.getUserIndex2() != (outerIsA ? resizesA : resizesB)) {
        const btVector3 size = SizeOf(*outer.getCollisionShape());
        if (size.x() < outerSize.x() || size.y() < outerSize.y() || size.z() < outerSize.z()) return false;
    }
    const btTransform& to = outer.getWorldTransform();
    return std::memcmp(&to.getBasis(), &outerBasis, sizeof(btMatrix3x3)) == 0 &&
           (inner.getWorldTransform().getOrigin() - to.getOrigin() - innerOffset).length2() < room2;
}

void SettledPair::Settle(const btCollisionObject& a, const btCollisionObject& b, const ContactPair& found) {
    room2 = 0;
    const btCollisionShape& sa = *a.getCollisionShape();
    const btCollisionShape& sb = *b.getCollisionShape();
    const btScalar ra = EnclosingRadius(sa), rb = EnclosingRadius(sb);
    outerIsA = rb <= ra;
    const btCollisionObject& outer = outerIsA ? a : b;
    const btCollisionObject& inner = outerIsA ? b : a;
    const btScalar room = RoomInside(*outer.getCollisionShape(), outer.getWorldTransform(),
                                     inner.getWorldTransform().getOrigin(), outerIsA ? rb : ra);
    if (!(room > 0)) return;
    touch = found;
    shapeA = &sa;
    shapeB = &sb;
    resizesA = a.getUserIndex2();
    resizesB = b.getUserIndex2();
    outerSize = SizeOf(*outer.getCollisionShape());
    outerBasis = outer.getWorldTransform().getBasis();
    innerOffset = inner.getWorldTransform().getOrigin() - outer.getWorldTransform().getOrigin();
    room2 = room * room;
}

} // namespace engine
