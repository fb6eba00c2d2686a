#pragma once
// Contacts of shapes that stand side by side along a common axis: upright cylinders,
// boxes and capsules that only turn about that axis, as floating objects do on the sea.
// Such a pair reduces to their cross-sections in the plane across the axis, measured
// exactly without GJK; any other pose of the same shapes goes to Bullet's convex test.
// A sphere and a box are measured exactly in any pose.
#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine {

// The closest points of two shapes whose cores overlap along a common axis, in world space.
struct SideContact {
    btVector3 normalOnB; // from b towards a
    btVector3 pointOnB;
    btScalar distance = 0; // negative when they overlap
};

// Measures a pair of cylinder, box and capsule shapes (with their margins, as Bullet's
// convex test sees them) when they stand side by side, and a sphere and a box in any
// pose; false for any other pose or shape.
bool MeasureSideContact(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                        const btTransform& tb, SideContact& contact);

// True only when the two shapes (cylinders, boxes, capsules or spheres, in any pose) lie
// surely farther apart than reach, by a test much cheaper than the measures; false when
// unsure.
bool FartherApartThan(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                      const btTransform& tb, btScalar reach);

// The gap between two shapes that stand along a common axis (a sphere stands along any):
// their cores' distance across the axis and along it, less their rounding, measured as
// the contacts measure them; negative, not to scale, when they overlap. False for any
// other pose, for two boxes and for two capsules lying across the axis.
bool MeasureUprightGap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                       const btTransform& tb, btScalar& gap);

// Registers the side-contact algorithm for the cylinder, box, capsule and sphere-box
// pairs that Bullet measures through GJK; the dispatcher keeps using the configuration's own
// algorithms for every other pair. The returned object must outlive the dispatcher's use.
std::unique_ptr<btCollisionAlgorithmCreateFunc> RegisterSideContacts(btCollisionDispatcher& dispatcher);

} // namespace engine
