#include "engine/physics/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Check.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletOverlap.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/BulletSideContact.h"
#include "engine/physics/LayerBits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float LongestRay = 1e6f;
// The inertia of a body without solid colliders, per kilogram: a unit cube's.
constexpr float DefaultInertia = 1.0f / 6.0f;

void SetBits(btCollisionObject& object, LayerBits::Bits bits) {
    btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    proxy.m_collisionFilterGroup = bits.group;
    proxy.m_collisionFilterMask = bits.mask;
}

// Gathers every hit along a ray, keeping the ray's full length.
class HitCollector : public btCollisionWorld::RayResultCallback {
public:
    HitCollector(const BulletWorld& world, uint32_t mask, const btVector3& from, const btVector3& to, float length,
                 std::vector<RaycastHit>& hits)
        : world(world), mask(mask), from(from), to(to), length(length), hits(hits) {
        // Bullet's default cast against round shapes is off by up to a percent.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy*) const override { return true; } // layers are per collider

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderSlot* slot = world.ColliderOf(result.m_collisionObject, child);
        if (!slot) return m_closestHitFraction;
        const int layer = slot->collider->sceneObject().Layer();
        if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.length2() > 0) normal.normalize();
        const btVector3 point = from.lerp(to, result.m_hitFraction);
        hits.push_back({Ref<Collider>(slot->collider), BulletWorld::FromBullet(point), BulletWorld::FromBullet(normal),
                        float(result.m_hitFraction) * length});
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction; // stays 1: every hit is wanted
    }

private:
    const BulletWorld& world;
    uint32_t mask;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit>& hits;
};

// Sends pairs with a trigger to the world's own overlap test; solid pairs get Bullet's
// contact generation.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* configuration, BulletWorld& owner)
        : btCollisionDispatcher(configuration), owner(owner) {
        setNearCallback(&TriggerDispatcher::NearCallback);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!IsTrigger(a) && !IsTrigger(b)) {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        if (dispatcher.needsCollision(&a, &b))
            static_cast<TriggerDispatcher&>(dispatcher).owner.TestTriggerPair(pair, dispatcher);
    }

    BulletWorld& owner;
};

// Bullet's world, less a pass that finds nothing: predictive contacts are made only for
// bodies with a motion threshold for continuous collision, which the engine never sets,
// yet the pass integrates every body's pose to look.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

template <class T> void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    const size_t i = item->index;
    DRIFTAWAY_CHECK(i < list.size() && list[i].get() == item, "a slot that is not at its place in its list");
    list[i] = std::move(list.back());
    list[i]->index = i;
    list.pop_back();
}

// Velocity kept per step (1 - drag * dt) as Bullet's damping, which keeps (1 - d)^dt.
btScalar BulletDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0;
    const float kept = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    const float tolerance = 1e-5f;
    return (a.getOrigin() - b.getOrigin()).length2() <= tolerance * tolerance &&
           std::abs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1e-7f;
}

// How far past its bounds a moving leaf of the broadphase reaches before it is looked up
// again. Bullet's default, 0.05, is one setting for every broadphase of the program, so
// the world sets its own while it steps and puts Bullet's back after. Measured in the busy
// sea, where crowded bodies drift a few centimetres a step, twice the default makes the
// step 8 to 16% cheaper; the floating stress workload's sparser bodies neither gain nor lose.
constexpr btScalar LeafMargin = 0.1f;

class LeafMarginScope {
public:
    LeafMarginScope() : saved(gDbvtMargin) { gDbvtMargin = LeafMargin; }
    ~LeafMarginScope() { gDbvtMargin = saved; }
    LeafMarginScope(const LeafMarginScope&) = delete;
    LeafMarginScope& operator=(const LeafMarginScope&) = delete;

private:
    btScalar saved;
};

// Bullet's pools of contact manifolds and pair algorithms, made whole with every world.
// Its default of 4096 each holds 4.4 MB; past these sizes it allocates one at a time.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    // Bullet hands out a pool's cell for any size asked, so the cells must hold our own
    // pair records too; Bullet's algorithms are smaller in a 32-bit page.
    info.m_customCollisionAlgorithmMaxElementSize = int(sizeof(SettledPair));
    return info;
}

} // namespace

BulletWorld::BulletWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher(std::make_unique<TriggerDispatcher>(configuration.get(), *this)),
      broadphase(std::make_unique<btDbvtBroadphase>()), solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get())),
      layerBits(ProjectSettings::Current().layerMeets), layerChangesSeen(SceneObject::LayerChanges()) {
    sideContacts = RegisterSideContacts(*dispatcher);
    world->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders sleep; their bounds are updated here whenever they move.
    world->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    for (auto& body : bodies) {
        world->removeRigidBody(body->rigidBody.get());
        body->body->slot.slot = nullptr;
    }
    for (auto& collider : colliders) {
        if (collider->object) world->removeCollisionObject(collider->object.get());
        collider->collider->slot.slot = nullptr;
    }
    bodies.clear();
    colliders.clear();
}

WorldPose BulletWorld::PoseOf(const Transform& transform) {
    if (const Transform* parent = transform.Parent()) return Compose(PoseOf(*parent), transform);
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

WorldPose BulletWorld::Compose(const WorldPose& parent, const Transform& child) {
    return {parent.position + parent.rotation * Vec3::Scale(parent.scale, child.LocalPosition()),
            (parent.rotation * child.LocalRotation()).Normalized(), Vec3::Scale(parent.scale, child.LocalScale())};
}

btTransform BulletWorld::ColliderPose(const ColliderSlot& slot, const WorldPose& pose) const {
    const Vec3 offset = pose.rotation * Vec3::Scale(pose.scale, slot.collider->Center());
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position + offset));
}

btTransform BulletWorld::ChildPose(const ColliderSlot& slot, const WorldPose& bodyPose) const {
    const btTransform world = ColliderPose(slot, PoseOf(*slot.transform));
    const btTransform body(ToBullet(bodyPose.rotation), ToBullet(bodyPose.position));
    return body.inverseTimes(world);
}

// ---- colliders ----

void BulletWorld::Add(Collider& collider) {
    if (collider.slot) return;
    // The world may be older than the settings (a scene's load reads them): what enters
    // now pairs by the settings of its time.
    RefreshLayerTable();
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.world = this;
    slot.collider = &collider;
    slot.transform = &collider.transform();
    slot.id = collider.GetInstanceID();
    slot.index = colliders.size();
    const WorldPose pose = PoseOf(collider.transform());
    slot.scale = pose.scale;
    slot.geometry = collider.Geometry(pose.scale);
    SetShape(slot, slot.geometry);
    collider.slot.slot = &slot;
    colliders.push_back(std::move(owned));
    Attach(slot);
}

void BulletWorld::Remove(Collider& collider) {
    ColliderSlot* slot = collider.slot.slot;
    if (!slot) return;
    Detach(*slot);
    // Leaving the world is no leave: the pairs are forgotten without a report.
    ForgetTouches(slot->id);
    collider.slot.slot = nullptr;
    SwapRemove(colliders, slot);
}

BodySlot* BulletWorld::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->Parent())
        for (RigidBody* body : t->sceneObject().GetComponents<RigidBody>())
            if (body->slot) return body->slot.slot;
    return nullptr;
}

void BulletWorld::RecordChain(ColliderSlot& slot) {
    slot.chain.clear();
    for (const Transform* t = slot.transform->Parent(); t; t = t->Parent()) slot.chain.push_back(t);
}

bool BulletWorld::ChainChanged(const ColliderSlot& slot) const {
    // Compares pointers only, walking up from the collider through parents confirmed
    // live, so a recorded ancestor that has since died is never read.
    const Transform* t = slot.transform;
    for (const Transform* expected : slot.chain) {
        if (t->Parent() != expected) return true;
        t = expected;
    }
    return t->Parent() != nullptr;
}

void BulletWorld::Attach(ColliderSlot& slot) {
    slot.owner = FindOwner(*slot.collider);
    RecordChain(slot);
    slot.solid = slot.owner && !slot.collider->IsTrigger();
    if (slot.solid) {
        slot.owner->solids.push_back(&slot);
        RebuildShape(*slot.owner);
        return;
    }
    if (slot.owner) slot.owner->triggers.push_back(&slot);
    AddOwnObject(slot);
}

void BulletWorld::Detach(ColliderSlot& slot) {
    if (slot.object) {
        if (slot.owner)
            for (ColliderSlot* sibling : slot.owner->triggers)
                if (sibling != &slot && sibling->object)
                    sibling->object->setIgnoreCollisionCheck(slot.object.get(), false);
        world->removeCollisionObject(slot.object.get());
        slot.object.reset();
    }
    if (BodySlot* owner = slot.owner) {
        slot.owner = nullptr;
        if (slot.solid) {
            std::erase(owner->solids, &slot);
            RebuildShape(*owner);
        } else {
            std::erase(owner->triggers, &slot);
        }
    }
    slot.solid = false;
}

void BulletWorld::Reattach(ColliderSlot& slot) {
    Detach(slot);
    Attach(slot);
}

void BulletWorld::AddOwnObject(ColliderSlot& slot) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    int flags = slot.collider->IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= slot.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    if (slot.owner) {
        // The colliders of one body never meet each other. The pairs' dispatch asks both
        // sides, so the one added later keeps the list.
        object->setIgnoreCollisionCheck(slot.owner->rigidBody.get(), true);
        for (ColliderSlot* sibling : slot.owner->triggers)
            if (sibling != &slot && sibling->object) object->setIgnoreCollisionCheck(sibling->object.get(), true);
    }
    object->setFriction(std::sqrt(std::max(slot.collider->Friction(), 0.0f)));
    object->setRestitution(0);
    slot.pose = ColliderPose(slot, PoseOf(*slot.transform));
    object->setWorldTransform(slot.pose);
    object->setInterpolationWorldTransform(slot.pose);
    const LayerBits::Bits bits = BitsOf(slot);
    world->addCollisionObject(object.get(), bits.group, bits.mask);
    object->forceActivationState(slot.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    slot.object = std::move(object);
}

void BulletWorld::SetShape(ColliderSlot& slot, const ColliderGeometry& geometry) {
    slot.shape = MakeShape(geometry);
    ApplyGeometry(*slot.shape, geometry);
    slot.shape->setUserPointer(&slot);
    slot.shape->setUserIndex(slot.id);
}

void BulletWorld::ResizeShape(ColliderSlot& slot, Vec3 scale) {
    const ColliderGeometry geometry = slot.collider->Geometry(scale);
    slot.scale = scale;
    slot.shapeDirty = false;
    if (geometry == slot.geometry) return;
    const bool sameKind = geometry.kind == slot.geometry.kind && geometry.axis == slot.geometry.axis;
    slot.geometry = geometry;
    if (!sameKind) {
        // Another Bullet shape class: the objects holding the old one are rebuilt.
        Detach(slot);
        SetShape(slot, geometry);
        Attach(slot);
        return;
    }
    ApplyGeometry(*slot.shape, geometry);
    // The object's count of resizes unsettles its trigger pairs.
    btCollisionObject* object = slot.solid ? slot.owner->rigidBody.get() : slot.object.get();
    if (object) object->setUserIndex2(object->getUserIndex2() + 1);
    if (slot.solid)
        slot.owner->shapeDirty = true;
    else if (slot.object)
        world->updateSingleAabb(slot.object.get());
}

ColliderSlot* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const btCollisionShape* shape = ShapeOf(*object, childIndex);
    return shape ? static_cast<ColliderSlot*>(shape->getUserPointer()) : nullptr;
}

// ---- bodies ----

void BulletWorld::Add(RigidBody& body) {
    if (body.slot) return;
    RefreshLayerTable();
    auto owned = std::make_unique<BodySlot>();
    BodySlot& slot = *owned;
    slot.world = this;
    slot.body = &body;
    slot.transform = &body.transform();
    slot.index = bodies.size();
    slot.compound = std::make_unique<btCompoundShape>(); // no solid collider yet
    btRigidBody::btRigidBodyConstructionInfo info(std::max(body.mass, 1e-6f), nullptr, slot.compound.get());
    info.m_restitution = 0;
    slot.rigidBody = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *slot.rigidBody;
    rb.setFlags(0); // no gyroscopic term
    const WorldPose pose = PoseOf(body.transform());
    const btTransform start(ToBullet(pose.rotation), ToBullet(pose.position));
    rb.setWorldTransform(start);
    rb.setInterpolationWorldTransform(start);
    slot.writtenPosition = pose.position;
    slot.writtenRotation = pose.rotation;
    body.slot.slot = &slot;
    bodies.push_back(std::move(owned));

    AddBodyToWorld(slot);
    if (!body.isKinematic) {
        rb.setLinearVelocity(ToBullet(body.velocity) * rb.getLinearFactor());
        rb.setAngularVelocity(ToBullet(body.angularVelocity) * rb.getAngularFactor());
    }
    // Colliders already in the world below this body now belong to it.
    for (Collider* collider : body.sceneObject().GetComponentsInChildren<Collider>())
        if (ColliderSlot* c = collider->slot.slot; c && FindOwner(*collider) != c->owner) Reattach(*c);
    RebuildShape(slot);
}

void BulletWorld::Remove(RigidBody& body) {
    BodySlot* slot = body.slot.slot;
    if (!slot) return;
    world->removeRigidBody(slot->rigidBody.get());
    std::vector<ColliderSlot*> orphans = slot->solids;
    orphans.insert(orphans.end(), slot->triggers.begin(), slot->triggers.end());
    for (ColliderSlot* c : orphans) {
        if (c->object) {
            world->removeCollisionObject(c->object.get());
            c->object.reset();
        }
        c->owner = nullptr;
        c->solid = false;
    }
    body.slot.slot = nullptr;
    SwapRemove(bodies, slot);
    // Colliders that stay in the world become static or join a body further up; those
    // about to leave with this body's object are left for their own removal.
    for (ColliderSlot* c : orphans)
        if (c->collider->IsActiveAndEnabled()) Attach(*c);
}

void BulletWorld::AddBodyToWorld(BodySlot& slot) {
    btRigidBody& rb = *slot.rigidBody;
    const bool kinematic = slot.body->isKinematic;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    ApplyMassAndGravity(slot);
    ApplyDamping(slot);
    ApplyFreeze(slot);
    const LayerBits::Bits bits = BitsOf(slot);
    world->addRigidBody(&rb, bits.group, bits.mask);
    rb.forceActivationState(DISABLE_DEACTIVATION);
    slot.paired = false;
}

void BulletWorld::RebuildShape(BodySlot& slot) {
    btRigidBody& rb = *slot.rigidBody;
    std::unique_ptr<btCompoundShape> old = std::move(slot.compound);
    const bool direct = slot.solids.size() == 1 &&
                        &slot.solids[0]->collider->sceneObject() == &slot.body->sceneObject() &&
                        slot.solids[0]->collider->Center() == Vec3::Zero();
    btCollisionShape* shape = nullptr;
    if (direct) {
        shape = slot.solids[0]->shape.get();
    } else {
        slot.compound = std::make_unique<btCompoundShape>(true, int(slot.solids.size()));
        const WorldPose bodyPose = PoseOf(*slot.transform);
        for (ColliderSlot* c : slot.solids) {
            c->childPose = ChildPose(*c, bodyPose);
            slot.compound->addChildShape(c->childPose, c->shape.get());
        }
        shape = slot.compound.get();
    }
    rb.setCollisionShape(shape);
    if (rb.getBroadphaseHandle()) {
        // The pair algorithms Bullet cached were made for the old shape. Cleaning walks every
        // pair of the world; a body that joined since the last step (one taken from a pool)
        // has no algorithms yet, as they are made in the step.
        if (slot.paired) world->getPairCache()->cleanProxyFromPairs(rb.getBroadphaseHandle(), dispatcher.get());
        world->updateSingleAabb(&rb);
    }
    const float friction = slot.solids.empty() ? 0.5f : slot.solids[0]->collider->Friction();
    rb.setFriction(std::sqrt(std::max(friction, 0.0f)));
    slot.shapeDirty = true;
    RefreshCompound(slot);
}

void BulletWorld::RefreshCompound(BodySlot& slot) {
    bool changed = slot.shapeDirty;
    if (slot.compound) {
        const WorldPose bodyPose = PoseOf(*slot.transform);
        for (size_t i = 0; i < slot.solids.size(); ++i) {
            ColliderSlot& c = *slot.solids[i];
            const btTransform pose = ChildPose(c, bodyPose);
            if (slot.shapeDirty || !NearlyEqual(pose, c.childPose)) {
                c.childPose = pose;
                slot.compound->updateChildTransform(int(i), pose, false);
                changed = true;
            }
        }
        if (changed) slot.compound->recalculateLocalAabb();
    }
    slot.shapeDirty = false;
    if (!changed) return;
    if (slot.solids.empty())
        slot.localInertia = btVector3(DefaultInertia, DefaultInertia, DefaultInertia);
    else
        slot.rigidBody->getCollisionShape()->calculateLocalInertia(1, slot.localInertia);
    ApplyMassAndGravity(slot);
    if (slot.rigidBody->getBroadphaseHandle()) world->updateSingleAabb(slot.rigidBody.get());
}

void BulletWorld::ApplyMassAndGravity(BodySlot& slot) {
    btRigidBody& rb = *slot.rigidBody;
    const RigidBody& body = *slot.body;
    if (body.isKinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a massless body static; a kinematic one must stay kinematic.
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        const float mass = std::max(body.mass, 1e-6f);
        rb.setMassProps(mass, slot.localInertia * mass);
    }
    rb.updateInertiaTensor();
    if (body.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world->getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void BulletWorld::ApplyDamping(BodySlot& slot) {
    const float dt = dampingStep > 0.0f ? dampingStep : Time::fixedDeltaTime;
    slot.rigidBody->setDamping(BulletDamping(slot.body->drag, dt), BulletDamping(slot.body->angularDrag, dt));
}

void BulletWorld::ApplyFreeze(BodySlot& slot) {
    const RigidBody& b = *slot.body;
    btRigidBody& rb = *slot.rigidBody;
    const btVector3 linear(b.freezePositionX ? 0 : 1, b.freezePositionY ? 0 : 1, b.freezePositionZ ? 0 : 1);
    const btVector3 angular(b.freezeRotationX ? 0 : 1, b.freezeRotationY ? 0 : 1, b.freezeRotationZ ? 0 : 1);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(angular);
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.setAngularVelocity(rb.getAngularVelocity() * angular);
}

void BulletWorld::ApplyKinematic(BodySlot& slot) {
    btRigidBody& rb = *slot.rigidBody;
    world->removeRigidBody(&rb);
    // The pose is the transform's, where the body was last seen or put.
    const WorldPose pose = PoseOf(*slot.transform);
    const btTransform at(ToBullet(pose.rotation), ToBullet(pose.position));
    rb.setWorldTransform(at);
    rb.setInterpolationWorldTransform(at);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    slot.writtenPosition = pose.position;
    slot.writtenRotation = pose.rotation;
    slot.syncedVersion = 0;
    slot.moving = slot.movedSinceStep = false;
    AddBodyToWorld(slot);
    // Its triggers change broadphase group with it.
    const std::vector<ColliderSlot*> triggers = slot.triggers;
    for (ColliderSlot* c : triggers) Reattach(*c);
}

// ---- stepping ----

void BulletWorld::SyncTransforms() {
    const LeafMarginScope margin;
    PushPoses();
}

inline bool BulletWorld::Unmoved(const ColliderSlot& slot) {
    if (slot.setupDirty || slot.shapeDirty || slot.seenVersion == 0) return false;
    const Transform& t = *slot.transform;
    if (!slot.solid) return t.ChainVersion() == slot.seenVersion;
    // A solid collider only needs its size and place in the body, which the body's own
    // moves (its pose read back from Bullet) leave as they were.
    const Transform& body = *slot.owner->transform;
    const uint64_t above = body.ChainVersion();
    return t.ChainVersion(&body) <= slot.seenVersion &&
           (above <= slot.seenVersion || above == slot.owner->syncedVersion);
}

LayerBits::Bits BulletWorld::BitsOf(const BodySlot& slot) const {
    return layerBits.Of(slot.body->sceneObject().Layer(), false);
}

LayerBits::Bits BulletWorld::BitsOf(const ColliderSlot& slot) const {
    return layerBits.Of(slot.collider->sceneObject().Layer(), !slot.owner);
}

void BulletWorld::RefreshLayerTable() {
    if (ProjectSettings::Current().layerMeets != layerBits.Meets()) RefreshLayers();
}

void BulletWorld::RefreshLayers() {
    const LayerBits::Table& meets = ProjectSettings::Current().layerMeets;
    const bool newTable = meets != layerBits.Meets();
    if (!newTable && SceneObject::LayerChanges() == layerChangesSeen) return;
    if (newTable) layerBits = LayerBits(meets);
    layerChangesSeen = SceneObject::LayerChanges();
    // Pairs already found stay until they part; only new ones see the new layers.
    for (auto& body : bodies) SetBits(*body->rigidBody, BitsOf(*body));
    for (auto& collider : colliders)
        if (collider->object) SetBits(*collider->object, BitsOf(*collider));
}

void BulletWorld::PushPoses() {
    RefreshLayers();
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& slot = *colliders[i];
        if (Unmoved(slot)) continue;
        slot.seenVersion = slot.transform->ChainVersion();
        if (slot.setupDirty) {
            slot.setupDirty = false;
            Reattach(slot);
        } else if (ChainChanged(slot)) {
            if (FindOwner(*slot.collider) != slot.owner)
                Reattach(slot);
            else
                RecordChain(slot); // a solid one's new place in its body is picked up below
        }
        if (!slot.object) {
            // A body's solid collider: its pose is the body's business, its size is not.
            const Vec3 scale = slot.transform->LossyScale();
            if (slot.shapeDirty || !(scale == slot.scale)) ResizeShape(slot, scale);
            continue;
        }
        const WorldPose pose = PoseOf(*slot.transform);
        if (slot.shapeDirty || !(pose.scale == slot.scale)) ResizeShape(slot, pose.scale);
        if (!slot.object) continue; // rebuilt as part of its body
        const btTransform at = ColliderPose(slot, pose);
        if (at == slot.pose) continue;
        slot.pose = at;
        slot.object->setWorldTransform(at);
        if (!slot.owner) slot.object->setInterpolationWorldTransform(at);
        world->updateSingleAabb(slot.object.get());
    }
    for (auto& owned : bodies) {
        BodySlot& slot = *owned;
        btRigidBody& rb = *slot.rigidBody;
        const uint64_t version = slot.transform->ChainVersion();
        if (version == slot.syncedVersion) {
            if (slot.compound || slot.shapeDirty) RefreshCompound(slot);
            continue;
        }
        slot.syncedVersion = version;
        const WorldPose pose = PoseOf(*slot.transform);
        if (!(pose.position == slot.writtenPosition) || !(pose.rotation == slot.writtenRotation)) {
            // A kinematic body follows its transform. Moved step after step it is in motion,
            // and Bullet derives its velocity from the move; moved from rest it was put there
            // (a teleport, which must not throw its new neighbours). A dynamic body put
            // somewhere by the game keeps its velocity.
            const btTransform at(ToBullet(pose.rotation), ToBullet(pose.position));
            rb.setWorldTransform(at);
            if (!rb.isKinematicObject() || !slot.moving) rb.setInterpolationWorldTransform(at);
            slot.writtenPosition = pose.position;
            slot.writtenRotation = pose.rotation;
            world->updateSingleAabb(&rb);
            slot.movedSinceStep = true;
        }
        if (slot.compound || slot.shapeDirty) RefreshCompound(slot);
    }
}

void BulletWorld::PullPoses() {
    for (auto& owned : bodies) {
        BodySlot& slot = *owned;
        slot.moving = std::exchange(slot.movedSinceStep, false);
        slot.paired = true;
        const btRigidBody& rb = *slot.rigidBody;
        if (rb.isKinematicObject()) continue;
        const btTransform& at = rb.getWorldTransform();
        const Vec3 position = FromBullet(at.getOrigin());
        const Quat rotation = FromBullet(at.getRotation());
        Transform& t = *slot.transform;
        const WorldPose* up = nullptr; // the parent's world pose, kept while it stands still
        if (const Transform* parent = t.Parent()) {
            if (const uint64_t version = parent->ChainVersion(); parent != slot.up || version != slot.upVersion) {
                slot.up = parent;
                slot.upVersion = version;
                slot.upPose = PoseOf(*parent);
                slot.upIsIdentity = slot.upPose.position == Vec3::Zero() && slot.upPose.rotation == Quat::Identity() &&
                                    slot.upPose.scale == Vec3::One();
            }
            up = &slot.upPose;
        }
        if (!up || slot.upIsIdentity) {
            // At the root, or under a parent at the origin, unturned and unscaled: the local
            // pose is the world's. Under a parent it reads back as Compose makes it,
            // normalised once more.
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
            slot.writtenPosition = t.LocalPosition();
            slot.writtenRotation = up ? t.LocalRotation().Normalized() : t.LocalRotation();
        } else {
            // Into the parent's frame without a matrix inverse; the pose read back is the
            // one the next step will find when nothing moved it.
            const Quat toLocal = up->rotation.Inverse();
            const Vec3 p = toLocal * (position - up->position);
            const auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            t.SetLocalPosition({divide(p.x, up->scale.x), divide(p.y, up->scale.y), divide(p.z, up->scale.z)});
            t.SetLocalRotation(toLocal * rotation);
            const WorldPose readBack = Compose(*up, t);
            slot.writtenPosition = readBack.position;
            slot.writtenRotation = readBack.rotation;
        }
        slot.syncedVersion = t.ChainVersion();
    }
}

void BulletWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    if (dt != dampingStep) {
        dampingStep = dt;
        for (auto& body : bodies) ApplyDamping(*body);
    }
    const LeafMarginScope margin;
    PushPoses();
    StartContacts();
    world->stepSimulation(dt, 0, dt);
    PullPoses();
    CollectContacts();
}

// ---- queries ----

std::vector<RaycastHit> BulletWorld::RayCastAll(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    const Vec3 direction = ray.direction.Normalized();
    const float length = std::min(maxDistance, LongestRay);
    if (!(length > 0.0f) || direction == Vec3::Zero()) return hits;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * length);
    HitCollector collector(*this, layerMask, from, to, length, hits);
    world->rayTest(from, to, collector);
    return hits;
}

Vec3 BulletWorld::Gravity() const { return FromBullet(world->getGravity()); }

void BulletWorld::SetGravity(Vec3 value) {
    world->setGravity(ToBullet(value));
    for (auto& body : bodies) ApplyMassAndGravity(*body);
}

} // namespace engine
