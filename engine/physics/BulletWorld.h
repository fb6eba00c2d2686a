#pragma once
// The Bullet side of a PhysicsWorld; only engine/physics includes this header.
//
// Every collider in the world has a slot with its Bullet shape, which is resized in
// place when the collider's size or scale changes. Solid colliders of a body are that
// body's shape (directly, or as children of a compound); every other collider is a
// collision object of its own: static ones follow their transform, triggers of a body
// follow theirs each step. Contacts of solid pairs are read from the dispatcher's
// manifolds after each step; pairs with a trigger skip Bullet's contact generation and
// are measured by TestTriggerPair instead. Both are compared with the pairs that touched
// before (BulletContacts.cpp).
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletOverlap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KeyIndex.h"
#include "engine/physics/LayerBits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

class BulletWorld;
class Transform;
struct BodySlot;

// A world pose with the scale it was taken at.
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
};

struct ColliderSlot {
    BulletWorld* world = nullptr;
    Collider* collider = nullptr;   // the component; valid while the slot lives
    Transform* transform = nullptr; // the collider's, reached without a visit to the component
    int id = 0;                     // the collider's instance id, the key of its contact pairs
    size_t index = 0;               // in BulletWorld::colliders
    std::unique_ptr<btCollisionShape> shape;
    ColliderGeometry geometry;                 // as applied to shape
    Vec3 scale;                                // the world scale geometry was made for
    BodySlot* owner = nullptr;                 // null for a static collider
    bool solid = false;                        // part of owner's shape (else it has an object of its own)
    std::unique_ptr<btCollisionObject> object; // static colliders and triggers of bodies
    btTransform pose;                          // last pose pushed to object
    btTransform childPose;                     // solid colliders: pose in the owner's frame
    // The ancestors of the collider's transform when it was attached, to notice reparenting.
    std::vector<const Transform*> chain;
    bool shapeDirty = false;  // size fields changed
    bool setupDirty = false;  // centre, trigger flag or friction changed
    uint64_t seenVersion = 0; // the transform chain's version when last pushed
};

struct BodySlot {
    BulletWorld* world = nullptr;
    RigidBody* body = nullptr;
    Transform* transform = nullptr; // the body's, reached without a visit to the component
    size_t index = 0;               // in BulletWorld::bodies
    std::unique_ptr<btRigidBody> rigidBody;
    std::unique_ptr<btCompoundShape> compound; // when the shape is not one collider's own
    std::vector<ColliderSlot*> solids;         // in compound child order
    std::vector<ColliderSlot*> triggers;
    btVector3 localInertia{0, 0, 0};
    // The pose written to the transform after the last step; a transform found
    // elsewhere before the next one was moved by the game.
    Vec3 writtenPosition;
    Quat writtenRotation;
    bool moving = false;         // its transform was moved before the last step
    bool movedSinceStep = false; // and since then
    bool shapeDirty = false;     // a solid collider was resized
    bool paired = false;         // stepped since it joined the world: its pairs may hold algorithms
    uint64_t syncedVersion = 0;  // the transform chain's version when it and Bullet last agreed
    // The parent's world pose as last read back into, and the parent and its chain's
    // version then: a pool's root rarely moves, its children every step.
    const Transform* up = nullptr;
    uint64_t upVersion = 0;
    WorldPose upPose;
    bool upIsIdentity = false; // it lies at the origin, unturned and unscaled (a pool's root)
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    void Step(float dt);
    void DeliverReports();
    void SyncTransforms();
    std::vector<RaycastHit> RayCastAll(const Ray& ray, float maxDistance, uint32_t layerMask) const;
    Vec3 Gravity() const;
    void SetGravity(Vec3 value);
    int BodyCount() const { return static_cast<int>(bodies.size()); }

    // Called by RigidBody when a setting changes while it is in the world.
    void ApplyMassAndGravity(BodySlot& slot);
    void ApplyDamping(BodySlot& slot);
    void ApplyFreeze(BodySlot& slot);
    void ApplyKinematic(BodySlot& slot);

    // Called by the dispatcher during the step for a broadphase pair with a trigger on
    // at least one side: records how near its colliders are, without contact points.
    void TestTriggerPair(btBroadphasePair& pair, btDispatcher& pairs);

    // The collider that a contact point or ray hit on a collision object stands for:
    // childIndex picks a child of a body's compound shape.
    ColliderSlot* ColliderOf(const btCollisionObject* object, int childIndex) const;

    static btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
    static Vec3 FromBullet(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
    static Quat FromBullet(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
    static WorldPose PoseOf(const Transform& transform);
    // The world pose of a child of a transform at the given pose.
    static WorldPose Compose(const WorldPose& parent, const Transform& child);

private:
    struct Report {
        enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
        Kind kind;
        Ref<Collider> self;  // whose components are told
        Ref<Collider> other; // the other party
    };

    void Attach(ColliderSlot& slot);
    void Detach(ColliderSlot& slot);
    void Reattach(ColliderSlot& slot);
    void RebuildShape(BodySlot& body);
    void RefreshCompound(BodySlot& body);
    BodySlot* FindOwner(const Collider& collider) const;
    void RecordChain(ColliderSlot& slot);
    bool ChainChanged(const ColliderSlot& slot) const;
    static bool Unmoved(const ColliderSlot& slot);
    LayerBits::Bits BitsOf(const BodySlot& slot) const;
    LayerBits::Bits BitsOf(const ColliderSlot& slot) const;
    void RefreshLayers();
    void RefreshLayerTable();
    void PushPoses();
    void PullPoses();
    void StartContacts();
    void Note(const ContactPair& touch); // a pair that touches in this step
    void CollectContacts();
    void ForgetTouches(int colliderId);
    void Began(const ContactPair& touch);
    void Ended(const ContactPair& touch);
    void AddBodyToWorld(BodySlot& slot);
    void AddOwnObject(ColliderSlot& slot);
    void SetShape(ColliderSlot& slot, const ColliderGeometry& geometry);
    void ResizeShape(ColliderSlot& slot, Vec3 scale);
    btTransform ColliderPose(const ColliderSlot& slot, const WorldPose& pose) const;
    btTransform ChildPose(const ColliderSlot& slot, const WorldPose& bodyPose) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sideContacts; // outlives the dispatcher's algorithms
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<ContactPair> touching; // sorted by key
    KeyIndex touchingIndex;            // positions in touching
    bool touchingIndexStale = true;    // touching changed since the index was made
    std::vector<char> seen;            // per touching pair: met again in this step
    size_t seenCount = 0;              // of them
    std::vector<ContactPair> fresh;    // this step's pairs that were not touching, kept to reuse its memory
    std::vector<ContactPair> next;
    std::vector<Report> reports;
    float dampingStep = 0.0f;  // the step that the bodies' damping was converted for
    LayerBits layerBits;       // the broadphase's filter, for the settings' layer table
    uint64_t layerChangesSeen; // the count of layer changes it was last brought up to
};

} // namespace engine
