/*
 * Builds Bullet shapes for collider geometry and sizes them in place. MakeShape settles the class
 * and axis with a provisional size; ApplyGeometry then sets the real one, and can do so again on
 * the same object. It casts by kind and axis unchecked, so both must be those the shape was made
 * with. ShapeOf leads from a collision object and child index back to one collider's shape.
 */
#include "engine/physics/BulletShapes.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float MinSize = 1e-4f;
constexpr btScalar BoxMargin = 0.04f;

// Capped at a tenth of the thinnest half extent, so that subtracting it leaves a positive core:
// (0.5, 0.1, 0.5) gives 0.01, (1, 1, 1) gives 0.04.
btScalar MarginFor(const btVector3& halfExtents) {
    return std::min(BoxMargin, btScalar(0.1f) * halfExtents[halfExtents.minAxis()]);
}

void ResizeBox(btBoxShape& box, const btVector3& halfExtents) {
    const btScalar margin = MarginFor(halfExtents);
    // The margin goes first because a box's setMargin adjusts the stored dimensions to it; called
    // second, it would shift the ones set below.
    box.setMargin(margin);
    box.setImplicitShapeDimensions(halfExtents - btVector3(margin, margin, margin));
}

// Bullet's capsule and cylinders with their size settable in place, so a growing
// collider keeps its contacts and cached pair algorithms (a box can be resized as it is).
class CapsuleShape : public btCapsuleShape {
public:
    explicit CapsuleShape(int upAxis) {
        m_upAxis = upAxis;
        Resize(0.5f, 0.5f);
    }
    // halfHeight: half the straight part, caps excluded.
    void Resize(btScalar radius, btScalar halfHeight) {
        m_implicitShapeDimensions.setValue(radius, radius, radius);
        m_implicitShapeDimensions[m_upAxis] = halfHeight;
        m_collisionMargin = radius; // a capsule is all margin around its axis
    }
};

// Half extents are given per coordinate, so one Resize serves all three of Bullet's cylinder axes.
template <class Base> class CylinderShape : public Base {
public:
    CylinderShape() : Base(btVector3(0.5f, 0.5f, 0.5f)) {}
    void Resize(const btVector3& halfExtents) {
        const btScalar margin = MarginFor(halfExtents);
        this->m_collisionMargin = margin;
        this->m_implicitShapeDimensions = halfExtents - btVector3(margin, margin, margin);
    }
};

int AxisIndex(Axis axis) { return axis == Axis::X ? 0 : (axis == Axis::Y ? 1 : 2); }

} // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    switch (g.kind) {
    case ColliderGeometry::Kind::Box: return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    case ColliderGeometry::Kind::Sphere: return std::make_unique<btSphereShape>(0.5f);
    case ColliderGeometry::Kind::Capsule: return std::make_unique<CapsuleShape>(AxisIndex(g.axis));
    case ColliderGeometry::Kind::Cylinder:
        if (g.axis == Axis::X) return std::make_unique<CylinderShape<btCylinderShapeX>>();
        if (g.axis == Axis::Z) return std::make_unique<CylinderShape<btCylinderShapeZ>>();
        return std::make_unique<CylinderShape<btCylinderShape>>();
    }
    return nullptr;
}

void ApplyGeometry(btCollisionShape& shape, const ColliderGeometry& g) {
    // The floor keeps a zero or negative size from collapsing the shape.
    const btScalar radius = std::max(g.radius, MinSize);
    switch (g.kind) {
    case ColliderGeometry::Kind::Box: {
        const Vec3 h = g.halfExtents;
        ResizeBox(static_cast<btBoxShape&>(shape),
                  {std::max(h.x, MinSize), std::max(h.y, MinSize), std::max(h.z, MinSize)});
        break;
    }
    case ColliderGeometry::Kind::Sphere: static_cast<btSphereShape&>(shape).setUnscaledRadius(radius); break;
    case ColliderGeometry::Kind::Capsule:
        // The height runs end to end, so the caps come off: height 2 and radius 0.5 leave a
        // straight half of 0.5. A height below the diameter leaves 0, a sphere.
        static_cast<CapsuleShape&>(shape).Resize(radius, std::max(btScalar(0.5f * g.height) - radius, btScalar(0)));
        break;
    case ColliderGeometry::Kind::Cylinder: {
        btVector3 h(radius, radius, radius);
        // Only the entry along the axis differs from the radius: height 2 and radius 0.5 along X
        // give (1, 0.5, 0.5).
        h[AxisIndex(g.axis)] = std::max(0.5f * g.height, MinSize);
        if (g.axis == Axis::X)
            static_cast<CylinderShape<btCylinderShapeX>&>(shape).Resize(h);
        else if (g.axis == Axis::Z)
            static_cast<CylinderShape<btCylinderShapeZ>&>(shape).Resize(h);
        else
            static_cast<CylinderShape<btCylinderShape>&>(shape).Resize(h);
        break;
    }
    }
}

const btCollisionShape* ShapeOf(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    // A lone shape ignores the index, and one without a user pointer stands for no collider.
    if (!shape->isCompound()) return shape->getUserPointer() ? shape : nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Bullet can report -1 where no child applies; CollectContacts skips a pair when this returns
    // null.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return compound->getChildShape(childIndex);
}

} // namespace engine
