#include "engine/physics/BulletSideContact.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

// The sine of the largest tilt still taken as parallel (or square): a tenth of a
// millimetre over a metre, well below the contact tolerances.
constexpr btScalar AxisTolerance = 1e-4f;
constexpr btScalar Tiny = 1e-7f;

// A shape seen along an axis u: a core in the plane across u (a point, a segment across u
// or a rectangle) over a stretch of u, rounded by a disc in that plane and then by a ball.
// A cylinder is a point with a disc, a capsule a point or segment with a ball, and Bullet
// rounds a box or cylinder by its margin, as its own convex test does.
struct Section {
    enum class Core { Point, Segment, Rect };
    Core core = Core::Point;
    btVector3 centre;       // in the plane across u
    btVector3 side0, side1; // segment: its direction; rectangle: its sides' directions
    btScalar half0 = 0, half1 = 0;
    btScalar disc = 0;
    btScalar ball = 0;
    btScalar along = 0;     // the centre's coordinate along u
    btScalar halfAlong = 0; // the core's half length along u
};

bool Parallel(const btVector3& a, const btVector3& b) { return a.cross(b).length2() <= AxisTolerance * AxisTolerance; }
bool Square(const btVector3& a, const btVector3& b) { return std::abs(a.dot(b)) <= AxisTolerance; }

// A cylinder's radius margin included, as Bullet's getRadius gives it (without its two
// virtual calls).
btScalar RadiusOf(const btCylinderShape& cylinder, btScalar margin) {
    const int up = cylinder.getUpAxis();
    return cylinder.getHalfExtentsWithoutMargin()[up == 0 ? 1 : 0] + margin;
}

// column: the shape's own axis that u is, if it is one (then it needs no test).
bool SectionOf(const btCollisionShape& shape, const btTransform& t, const btVector3& u, Section& s, int column = -1) {
    const btMatrix3x3& basis = t.getBasis();
    s.along = t.getOrigin().dot(u);
    s.centre = t.getOrigin() - u * s.along;
    switch (shape.getShapeType()) {
    case CYLINDER_SHAPE_PROXYTYPE: {
        const auto& cylinder = static_cast<const btCylinderShape&>(shape);
        const int up = cylinder.getUpAxis();
        if (column != up && !Parallel(basis.getColumn(up), u)) return false;
        s.core = Section::Core::Point;
        s.ball = cylinder.getMargin();
        s.disc = RadiusOf(cylinder, s.ball) - s.ball;
        s.halfAlong = cylinder.getHalfExtentsWithoutMargin()[up];
        return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btVector3& h = box.getHalfExtentsWithoutMargin();
        for (int i = column < 0 ? 0 : column; i < 3; ++i) {
            if (i != column && !Parallel(basis.getColumn(i), u)) continue;
            const int j = i == 2 ? 0 : i + 1, k = i == 0 ? 2 : i - 1; // the next two, in turn
            s.core = Section::Core::Rect;
            s.side0 = basis.getColumn(j);
            s.side1 = basis.getColumn(k);
            s.half0 = h[j];
            s.half1 = h[k];
            s.disc = 0;
            s.ball = box.getMargin();
            s.halfAlong = h[i];
            return true;
        }
        return false;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const int up = capsule.getUpAxis();
        const btVector3 axis = basis.getColumn(up);
        s.disc = 0;
        s.ball = capsule.getRadius();
        if (column == up || Parallel(axis, u)) {
            s.core = Section::Core::Point;
            s.halfAlong = capsule.getHalfHeight();
            return true;
        }
        if (!Square(axis, u)) return false;
        s.core = capsule.getHalfHeight() > Tiny ? Section::Core::Segment : Section::Core::Point;
        s.side0 = axis;
        s.half0 = capsule.getHalfHeight();
        s.halfAlong = 0;
        return true;
    }
    case SPHERE_SHAPE_PROXYTYPE: // a point rounded by its radius, along any axis
        s.core = Section::Core::Point;
        s.disc = 0;
        s.ball = static_cast<const btSphereShape&>(shape).getRadius();
        s.halfAlong = 0;
        return true;
    default: return false;
    }
}

// An axis a pair may stand along: a column of one shape's basis.
struct Candidate {
    btVector3 u;
    int column;
    bool ofA; // of the first shape
};

// The axes a pair may stand along: a cylinder's axis, a box's sides.
int CandidateAxes(const btCollisionShape& shape, const btTransform& t, bool ofA, Candidate* axes) {
    if (shape.getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
        const int up = static_cast<const btCylinderShape&>(shape).getUpAxis();
        axes[0] = {t.getBasis().getColumn(up), up, ofA};
        return 1;
    }
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        for (int i = 0; i < 3; ++i) axes[i] = {t.getBasis().getColumn(i), i, ofA};
        return 3;
    }
    return 0;
}

// The axes a trigger pair may stand along: those of the contacts and a capsule's axis.
int UprightAxes(const btCollisionShape& shape, const btTransform& t, bool ofA, Candidate* axes) {
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const int up = static_cast<const btCapsuleShape&>(shape).getUpAxis();
        axes[0] = {t.getBasis().getColumn(up), up, ofA};
        return 1;
    }
    return CandidateAxes(shape, t, ofA, axes);
}

// Both sections across a candidate axis; false when either shape does not stand along it.
bool SectionsOf(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb,
                const Candidate& axis, Section& sa, Section& sb) {
    // The shape the axis is not of may not stand along it: it is asked first.
    if (axis.ofA) return SectionOf(b, tb, axis.u, sb) && SectionOf(a, ta, axis.u, sa, axis.column);
    return SectionOf(a, ta, axis.u, sa) && SectionOf(b, tb, axis.u, sb, axis.column);
}

// How far a shape reaches from its centre along the unit direction n, margins included;
// never short of the truth. A cylinder's rim is taken at its full radius whatever its tilt.
btScalar ReachAlong(const btCollisionShape& shape, const btMatrix3x3& basis, const btVector3& n) {
    // n's coordinate along the shape's own axis i
    const auto along = [&](int i) { return basis[0][i] * n.x() + basis[1][i] * n.y() + basis[2][i] * n.z(); };
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 local = n * basis; // n in the box's frame
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btVector3& h = box.getHalfExtentsWithoutMargin();
        return std::abs(local.x()) * h.x() + std::abs(local.y()) * h.y() + std::abs(local.z()) * h.z() +
               box.getMargin();
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
        const auto& cylinder = static_cast<const btCylinderShape&>(shape);
        const int up = cylinder.getUpAxis();
        return std::abs(along(up)) * cylinder.getHalfExtentsWithoutMargin()[up] +
               RadiusOf(cylinder, cylinder.getMargin());
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return std::abs(along(capsule.getUpAxis())) * capsule.getHalfHeight() + capsule.getRadius();
    }
    case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(shape).getRadius();
    default: return BT_LARGE_FLOAT;
    }
}

// The closest points of two cores in the plane, a's and b's, and the direction from b
// towards a; the distance is negative when they overlap.
struct Closest {
    btVector3 onA, onB, normal;
    btScalar distance = 0;
};

Closest Flip(const Closest& c) { return {c.onB, c.onA, -c.normal, c.distance}; }

// Any direction in the plane across u, for cores whose closest points coincide.
btVector3 AnyAcross(const btVector3& u) {
    btVector3 p(0, 0, 0), q(0, 0, 0);
    btPlaneSpace1(u, p, q);
    return p;
}

// What a measure needs of two cores: their closest points and direction, or only their
// distance (a trigger's gap), which is then the same number without the rest.
enum class Need { Points, Distance };

// The fallback direction is made only for points that coincide.
template <Need need, class Fallback>
Closest FromPoints(const btVector3& onA, const btVector3& onB, const Fallback& fallback) {
    const btVector3 d = onA - onB;
    const btScalar length = d.length();
    if constexpr (need == Need::Distance) return {onA, onB, d, length};
    return {onA, onB, length > Tiny ? d / length : fallback(), length};
}

btVector3 OnSegment(const btVector3& p, const Section& s) {
    const btScalar t = std::clamp((p - s.centre).dot(s.side0), -s.half0, s.half0);
    return s.centre + s.side0 * t;
}

template <Need need> Closest PointPoint(const Section& a, const Section& b, const btVector3& u) {
    return FromPoints<need>(a.centre, b.centre, [&] { return AnyAcross(u); });
}

template <Need need> Closest PointSegment(const Section& a, const Section& b, const btVector3& u) {
    return FromPoints<need>(a.centre, OnSegment(a.centre, b), [&] { return u.cross(b.side0).normalized(); });
}

// Where p meets a rectangle's core: true for a p inside, with the way out through the
// nearer side; else the core's nearest point to p.
bool InsideRect(const btVector3& p, const Section& r, Closest& inside, btVector3& onRect) {
    const btVector3 d = p - r.centre;
    const btScalar x = d.dot(r.side0), y = d.dot(r.side1);
    if (std::abs(x) <= r.half0 && std::abs(y) <= r.half1) {
        const btScalar dx = r.half0 - std::abs(x), dy = r.half1 - std::abs(y);
        const btScalar sx = x < 0 ? -1 : 1, sy = y < 0 ? -1 : 1;
        if (dx <= dy)
            inside = {p, r.centre + r.side0 * (sx * r.half0) + r.side1 * y, r.side0 * sx, -dx};
        else
            inside = {p, r.centre + r.side0 * x + r.side1 * (sy * r.half1), r.side1 * sy, -dy};
        return true;
    }
    onRect = r.centre + r.side0 * std::clamp(x, -r.half0, r.half0) + r.side1 * std::clamp(y, -r.half1, r.half1);
    return false;
}

template <Need need> Closest PointRect(const btVector3& p, const Section& r) {
    Closest inside;
    btVector3 onRect;
    if (InsideRect(p, r, inside, onRect)) return inside;
    return FromPoints<need>(p, onRect, [&] { return r.side0; });
}

// A segment (a) against a rectangle (b): apart, the nearest of their corners to the other
// decides; overlapping, the axis of least overlap among the rectangle's sides and the
// segment's normal.
template <Need need> Closest SegmentRect(const Section& a, const Section& b, const btVector3& u) {
    const btVector3 normal = u.cross(a.side0).normalized();
    const btVector3 axes[3] = {b.side0, b.side1, normal};
    const btVector3 offset = a.centre - b.centre;
    btScalar deepest = -BT_LARGE_FLOAT;
    int best = 0;
    btScalar bestSign = 1;
    for (int i = 0; i < 3; ++i) {
        const btVector3& w = axes[i];
        const btScalar centre = offset.dot(w);
        const btScalar reach = a.half0 * std::abs(a.side0.dot(w)) + b.half0 * std::abs(b.side0.dot(w)) +
                               b.half1 * std::abs(b.side1.dot(w));
        const btScalar gap = std::abs(centre) - reach;
        if (gap > deepest) {
            deepest = gap;
            best = i;
            bestSign = centre < 0 ? -1 : 1;
        }
    }
    if (deepest > 0) {
        // The segment's ends against the rectangle, then its corners against the segment;
        // the first nearest wins, and only its direction is made.
        btVector3 onA[6], onB[6];
        btScalar distance[6];
        Closest inside[2];
        bool isInside[2];
        onA[0] = a.centre - a.side0 * a.half0;
        onA[1] = a.centre + a.side0 * a.half0;
        for (int e = 0; e < 2; ++e) {
            isInside[e] = InsideRect(onA[e], b, inside[e], onB[e]);
            distance[e] = isInside[e] ? inside[e].distance : (onA[e] - onB[e]).length();
        }
        int k = 2;
        for (const btScalar s0 : {btScalar(-1), btScalar(1)})
            for (const btScalar s1 : {btScalar(-1), btScalar(1)}) {
                onB[k] = b.centre + b.side0 * (s0 * b.half0) + b.side1 * (s1 * b.half1);
                onA[k] = OnSegment(onB[k], a);
                distance[k] = (onA[k] - onB[k]).length();
                ++k;
            }
        int nearest = 0;
        for (int i = 1; i < 6; ++i)
            if (distance[i] < distance[nearest]) nearest = i;
        if (nearest < 2) {
            if (isInside[nearest]) return inside[nearest];
            return FromPoints<need>(onA[nearest], onB[nearest], [&] { return b.side0; });
        }
        return FromPoints<need>(onA[nearest], onB[nearest], [&] { return -normal; });
    }
    const btVector3 n = axes[best] * bestSign; // from b towards a
    if (best < 2) {
        // A side of the rectangle: the segment's deepest end meets it, or its middle when
        // it lies along the side.
        const btScalar slope = a.side0.dot(n) * a.half0;
        const btVector3 onA = std::abs(slope) <= AxisTolerance ? OnSegment(b.centre, a)
                                                               : a.centre - a.side0 * (slope < 0 ? -a.half0 : a.half0);
        return {onA, onA - n * deepest, n, deepest};
    }
    // The segment's side: the rectangle's deepest corner (or side) meets it.
    const auto towards = [&](const btVector3& side, btScalar half) {
        const btScalar d = side.dot(n);
        return std::abs(d) <= AxisTolerance ? btVector3(0, 0, 0) : side * (d < 0 ? -half : half);
    };
    const btVector3 onB = b.centre + towards(b.side0, b.half0) + towards(b.side1, b.half1);
    return {onB + n * deepest, onB, n, deepest};
}

template <Need need> bool CoreDistance(const Section& a, const Section& b, const btVector3& u, Closest& out) {
    using Core = Section::Core;
    if (a.core == Core::Point && b.core == Core::Point)
        out = PointPoint<need>(a, b, u);
    else if (a.core == Core::Point && b.core == Core::Segment)
        out = PointSegment<need>(a, b, u);
    else if (a.core == Core::Segment && b.core == Core::Point)
        out = Flip(PointSegment<need>(b, a, u));
    else if (a.core == Core::Point && b.core == Core::Rect)
        out = PointRect<need>(a.centre, b);
    else if (a.core == Core::Rect && b.core == Core::Point)
        out = Flip(PointRect<need>(b.centre, a));
    else if (a.core == Core::Segment && b.core == Core::Rect)
        out = SegmentRect<need>(a, b, u);
    else if (a.core == Core::Rect && b.core == Core::Segment)
        out = Flip(SegmentRect<need>(b, a, u));
    else
        return false; // two rectangles or two segments: Bullet has its own tests for them
    return true;
}

bool MeasureAlong(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb,
                  const Candidate& axis, SideContact& contact) {
    const btVector3& u = axis.u;
    Section sa, sb;
    if (!SectionsOf(a, ta, b, tb, axis, sa, sb)) return false;
    Closest closest;
    if (!CoreDistance<Need::Points>(sa, sb, u, closest)) return false;
    // The pair is the cores' product with the stretches of u, rounded: while the stretches
    // overlap deeper than the sections do, the sections alone give the closest points.
    const btScalar acrossGap = closest.distance - sa.disc - sb.disc;
    const btScalar alongGap = std::abs(sa.along - sb.along) - sa.halfAlong - sb.halfAlong;
    if (alongGap > 0) return false; // one above the other: Bullet's test
    if (acrossGap >= alongGap) {
        const btScalar from = std::max(sa.along - sa.halfAlong, sb.along - sb.halfAlong);
        const btScalar to = std::min(sa.along + sa.halfAlong, sb.along + sb.halfAlong);
        contact.normalOnB = closest.normal;
        contact.pointOnB = closest.onB + closest.normal * (sb.disc + sb.ball) + u * (btScalar(0.5) * (from + to));
        contact.distance = acrossGap - sa.ball - sb.ball;
        return true;
    }
    // Sunk into each other past both margins along u (two floating objects dropped one into
    // the other): the shortest way out is along u, past b's end, as Bullet's EPA finds. The
    // point is under a's deepest core point, which lies within b's section.
    const btScalar side = sa.along < sb.along ? -1 : 1;
    contact.normalOnB = u * side;
    contact.pointOnB = closest.onA + u * (sb.along + side * (sb.halfAlong + sb.ball));
    contact.distance = alongGap - sa.ball - sb.ball;
    return true;
}

// Measures through Bullet's convex test whatever does not stand side by side.
class SideContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SideContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                         const btCollisionObjectWrapper* b, btConvexPenetrationDepthSolver& depthSolver)
        : btActivatingCollisionAlgorithm(info, a, b), depthSolver(depthSolver) {
        if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
            manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    }
    ~SideContactAlgorithm() override {
        if (general) {
            general->~btConvexConvexAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(general);
        }
        if (manifold) m_dispatcher->releaseManifold(manifold);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        if (!manifold) return;
        result->setPersistentManifold(manifold);
        const btCollisionShape& shapeA = *a->getCollisionShape();
        const btCollisionShape& shapeB = *b->getCollisionShape();
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        // Most pairs the broadphase hands over on a busy sea lie farther apart than a contact
        // is kept (the manifold would drop the point, as Bullet's convex test finds none):
        // they are settled without the exact measure. A pair that touched last step seldom
        // is, and is not asked.
        if (manifold->getNumContacts() == 0 &&
            FartherApartThan(shapeA, ta, shapeB, tb,
                             manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold)) {
            result->refreshContactPoints();
            return;
        }
        SideContact contact;
        if (MeasureSideContact(shapeA, ta, shapeB, tb, contact))
            result->addContactPoint(contact.normalOnB, contact.pointOnB, contact.distance);
        else
            General(a, b).processCollision(a, b, info, result);
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1; // no continuous collision
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold) manifolds.push_back(manifold);
    }

private:
    // Bullet's own test, made when a pair first leaves the side-by-side pose; it shares
    // this pair's manifold, which stays this algorithm's to release.
    btConvexConvexAlgorithm& General(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
        if (!general) {
            btCollisionAlgorithmConstructionInfo info(m_dispatcher, 1);
            info.m_manifold = manifold;
            void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
            general = new (memory) btConvexConvexAlgorithm(manifold, info, a, b, &depthSolver, 0, 3);
        }
        return *general;
    }

    btConvexPenetrationDepthSolver& depthSolver;
    btPersistentManifold* manifold = nullptr;
    btConvexConvexAlgorithm* general = nullptr;
};

// The dispatcher's pool holds algorithms of the size of Bullet's convex one.
static_assert(sizeof(SideContactAlgorithm) <= sizeof(btConvexConvexAlgorithm));

class SideContactCreateFunc : public btCollisionAlgorithmCreateFunc {
public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SideContactAlgorithm));
        return new (memory) SideContactAlgorithm(info, a, b, depthSolver);
    }

private:
    btGjkEpaPenetrationDepthSolver depthSolver;
};

// A sphere and a box in any pose: the closest point of the box's core to the sphere's
// centre, in the box's frame. A centre inside the core leaves through the nearest face,
// as Bullet's EPA finds.
SideContact SphereBox(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box,
                      const btTransform& tb) {
    const btVector3 local = tb.invXform(ts.getOrigin());
    const btVector3& h = box.getHalfExtentsWithoutMargin();
    const btScalar rounding = box.getMargin() + sphere.getRadius();
    const btVector3 closest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                            std::clamp(local.z(), -h.z(), h.z()));
    const btVector3 out = local - closest;
    btVector3 normal, onCore;
    btScalar distance;
    if (out.length2() > Tiny * Tiny) {
        const btScalar length = out.length();
        normal = out / length;
        onCore = closest;
        distance = length - rounding;
    } else {
        int face = 0;
        for (int i = 1; i < 3; ++i)
            if (h[i] - std::abs(local[i]) < h[face] - std::abs(local[face])) face = i;
        const btScalar side = local[face] < 0 ? -1 : 1;
        normal = btVector3(0, 0, 0);
        normal[face] = side;
        onCore = local;
        onCore[face] = side * h[face];
        distance = -(h[face] - std::abs(local[face])) - rounding;
    }
    const btVector3 worldNormal = tb.getBasis() * normal;
    return {worldNormal, tb * (onCore + normal * box.getMargin()), distance};
}

} // namespace

bool MeasureSideContact(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                        const btTransform& tb, SideContact& contact) {
    const int kindA = a.getShapeType(), kindB = b.getShapeType();
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE) {
        contact = SphereBox(static_cast<const btSphereShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
        return true;
    }
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE) {
        // Measured from the box, then told from the sphere's side.
        const SideContact c =
            SphereBox(static_cast<const btSphereShape&>(b), tb, static_cast<const btBoxShape&>(a), ta);
        contact = {-c.normalOnB, c.pointOnB + c.normalOnB * c.distance, c.distance};
        return true;
    }
    Candidate axes[6];
    int count = CandidateAxes(a, ta, true, axes);
    count += CandidateAxes(b, tb, false, axes + count);
    for (int i = 0; i < count; ++i)
        if (MeasureAlong(a, ta, b, tb, axes[i], contact)) return true;
    return false;
}

bool FartherApartThan(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                      const btTransform& tb, btScalar reach) {
    // Rounding in this test and in the exact measures stays far below this.
    constexpr btScalar Slack = 1e-4f;
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    const btScalar length2 = d.length2();
    if (!(length2 > Tiny * Tiny)) return false;
    const btScalar length = std::sqrt(length2);
    const btVector3 n = d * (1 / length);
    // Apart along the line through the centres: a lower bound of the distance.
    const btScalar gap = length - ReachAlong(a, ta.getBasis(), n) - ReachAlong(b, tb.getBasis(), n);
    return gap > reach + Slack;
}

bool MeasureUprightGap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                       const btTransform& tb, btScalar& gap) {
    // Two boxes are two rectangles across any of their axes, which have no measure here
    // (the play area and a crate are such a pair).
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) return false;
    Candidate axes[6];
    int count = UprightAxes(a, ta, true, axes);
    count += UprightAxes(b, tb, false, axes + count);
    for (int i = 0; i < count; ++i) {
        const btVector3& u = axes[i].u;
        Section sa, sb;
        Closest closest;
        if (!SectionsOf(a, ta, b, tb, axes[i], sa, sb) || !CoreDistance<Need::Distance>(sa, sb, u, closest)) continue;
        // Each shape is its section times its stretch of u, rounded: the cores' distance
        // is the one across u and the one along it put together.
        const btScalar across = closest.distance - sa.disc - sb.disc;
        const btScalar along = std::abs(sa.along - sb.along) - sa.halfAlong - sb.halfAlong;
        const btScalar cores =
            across > 0 && along > 0 ? std::sqrt(across * across + along * along) : std::max(across, along);
        gap = cores - sa.ball - sb.ball;
        return true;
    }
    return false;
}

std::unique_ptr<btCollisionAlgorithmCreateFunc> RegisterSideContacts(btCollisionDispatcher& dispatcher) {
    auto create = std::make_unique<SideContactCreateFunc>();
    const int pairs[][2] = {{CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE},
                            {CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                            {CYLINDER_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE},
                            {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE},
                            {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}};
    for (const auto& pair : pairs) {
        dispatcher.registerCollisionCreateFunc(pair[0], pair[1], create.get());
        dispatcher.registerCollisionCreateFunc(pair[1], pair[0], create.get());
    }
    return create;
}

} // namespace engine
