#pragma once
// Overlap tests for pairs with a trigger, which skip Bullet's contact generation.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine {

// The gap between two convex shapes, negative (not to scale) when they overlap.
btScalar Separation(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb);

struct ColliderSlot;

// Two colliders in contact, the one with the lower id first.
struct ContactPair {
    uint64_t key = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    float distance = 0.0f; // the closest contact point's, negative when they overlap
};

// A trigger pair's finding that one of its two shapes lay deep inside the other, kept in
// the pair's algorithm slot (so Bullet frees it with the pair; it makes no contacts).
// Until the inner one has moved by the room it had relative to the outer one, the outer
// one has turned or shrunk, or the inner one's shape changed (an object's user index 2
// counts its shape's resizes), the pair touches as it did and needs no test. A play area
// holds every body so, step after step, and so does one that travels with them (the
// generator's area about the castaway) or grows around them (a ripple).
class SettledPair : public btCollisionAlgorithm {
public:
    static SettledPair* Of(const btBroadphasePair& pair) { return static_cast<SettledPair*>(pair.m_algorithm); }
    static SettledPair& Make(btBroadphasePair& pair, btDispatcher& dispatcher);

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    bool Holds(const btCollisionObject& a, const btCollisionObject& b) const;
    // Keeps the finding when one shape of the touching pair holds the other with room to spare.
    void Settle(const btCollisionObject& a, const btCollisionObject& b, const ContactPair& found);
    void Forget() { room2 = 0; }

    ContactPair touch; // as found

private:
    explicit SettledPair(btDispatcher& dispatcher) { m_dispatcher = &dispatcher; }

    btScalar room2 = 0; // the room squared; nothing is kept while it is not positive
    bool outerIsA = true;
    const btCollisionShape* shapeA = nullptr;
    const btCollisionShape* shapeB = nullptr;
    int resizesA = 0, resizesB = 0;
    btVector3 outerSize; // the outer shape's dimensions and margin: grown, it holds what it held
    btMatrix3x3 outerBasis;
    btVector3 innerOffset; // from the outer one's origin
};

} // namespace engine
