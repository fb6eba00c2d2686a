// BulletWorld's contact tracking and reports: after each step the pairs that touch are
// compared with those that touched before, and what began or ended is told to the
// colliders' components once the step is over.
#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/BulletOverlap.h"
#include "engine/physics/BulletShapes.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A contact begins when its closest points come this near; it ends only when Bullet
// drops its last point (beyond the breaking threshold, 0.02), so a resting contact that
// jitters around zero is not reported again and again.
constexpr float TouchDistance = 0.01f;
// How far apart a trigger pair may drift and still count as touching, like Bullet's
// contact breaking threshold for solid pairs.
constexpr float KeepDistance = 0.02f;

uint64_t PairKey(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

} // namespace

void BulletWorld::TestTriggerPair(btBroadphasePair& pair, btDispatcher& pairs) {
    SettledPair* settled = SettledPair::Of(pair);
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (settled && settled->Holds(a, b)) {
        Note(settled->touch);
        return;
    }
    const auto touchOf = [](const btCollisionShape& sa, const btCollisionShape& sb, btScalar gap) {
        auto* ca = static_cast<ColliderSlot*>(sa.getUserPointer());
        auto* cb = static_cast<ColliderSlot*>(sb.getUserPointer());
        const int ia = sa.getUserIndex(), ib = sb.getUserIndex();
        return ia < ib ? ContactPair{PairKey(ia, ib), ca, cb, float(gap)}
                       : ContactPair{PairKey(ib, ia), cb, ca, float(gap)};
    };
    const btCollisionShape& shapeA = *a.getCollisionShape();
    const btCollisionShape& shapeB = *b.getCollisionShape();
    if (!shapeA.isCompound() && !shapeB.isCompound()) {
        if (!shapeA.getUserPointer() || !shapeB.getUserPointer() || &shapeA == &shapeB) return;
        const btScalar gap = Separation(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform());
        if (settled) settled->Forget();
        if (gap > KeepDistance) return;
        const ContactPair touch = touchOf(shapeA, shapeB, gap);
        Note(touch);
        if (gap <= 0) (settled ? *settled : SettledPair::Make(pair, pairs)).Settle(a, b, touch);
        return;
    }
    // A body's solid colliders are the children of its compound.
    const auto forEachCollider = [](const btCollisionObject& object, auto&& visit) {
        const btCollisionShape& shape = *object.getCollisionShape();
        if (!shape.isCompound()) {
            if (shape.getUserPointer()) visit(shape, object.getWorldTransform());
            return;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            visit(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i));
    };
    forEachCollider(a, [&](const btCollisionShape& sa, const btTransform& ta) {
        forEachCollider(b, [&](const btCollisionShape& sb, const btTransform& tb) {
            const btScalar gap = Separation(sa, ta, sb, tb);
            if (gap <= KeepDistance && &sa != &sb) Note(touchOf(sa, sb, gap));
        });
    });
}

void BulletWorld::StartContacts() {
    // Pairs that were touching are looked up by key; the index is made again only when
    // they changed, and only the new pairs, few in a step, are sorted to merge with them.
    if (touchingIndexStale) touchingIndex.Rebuild(touching);
    touchingIndexStale = false;
    seen.assign(touching.size(), 0);
    seenCount = 0;
    fresh.clear();
}

void BulletWorld::Note(const ContactPair& touch) {
    if (const size_t at = touchingIndex.Find(touch.key); at == KeyIndex::None)
        fresh.push_back(touch);
    else if (!seen[at]) {
        seen[at] = 1;
        ++seenCount;
    }
}

void BulletWorld::CollectContacts() {
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0 || IsTrigger(*manifold->getBody0()) || IsTrigger(*manifold->getBody1())) continue;
        // One manifold per pair of shapes, so every point names the same two children.
        const btManifoldPoint& first = manifold->getContactPoint(0);
        const btCollisionShape* a = ShapeOf(*manifold->getBody0(), first.m_index0);
        const btCollisionShape* b = ShapeOf(*manifold->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        if (a->getUserIndex() > b->getUserIndex()) std::swap(a, b);
        float distance = first.getDistance();
        for (int p = 1; p < points; ++p)
            distance = std::min(distance, float(manifold->getContactPoint(p).getDistance()));
        Note({PairKey(a->getUserIndex(), b->getUserIndex()), static_cast<ColliderSlot*>(a->getUserPointer()),
              static_cast<ColliderSlot*>(b->getUserPointer()), distance});
    }
    if (fresh.empty() && seenCount == touching.size()) return; // nothing began or ended
    std::sort(fresh.begin(), fresh.end(), [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });

    // Reports go out in the order of the pairs' keys.
    next.clear();
    size_t j = 0;
    const auto keepOrEnd = [this](size_t k) {
        if (seen[k])
            next.push_back(touching[k]);
        else
            Ended(touching[k]);
    };
    for (size_t i = 0; i < fresh.size();) {
        // Several manifolds of one pair (a compound against a compound) count as one.
        ContactPair touch = fresh[i];
        for (++i; i < fresh.size() && fresh[i].key == touch.key; ++i)
            touch.distance = std::min(touch.distance, fresh[i].distance);
        for (; j < touching.size() && touching[j].key < touch.key; ++j) keepOrEnd(j);
        if (touch.distance <= TouchDistance) {
            next.push_back(touch);
            Began(touch);
        }
    }
    for (; j < touching.size(); ++j) keepOrEnd(j);
    touching.swap(next);
    touchingIndexStale = true;
}

void BulletWorld::Began(const ContactPair& touch) {
    Collider& a = *touch.a->collider;
    Collider& b = *touch.b->collider;
    if (!a.IsTrigger() && !b.IsTrigger()) {
        reports.push_back({Report::Kind::CollisionEnter, &a, &b});
        reports.push_back({Report::Kind::CollisionEnter, &b, &a});
        return;
    }
    if (a.IsTrigger()) reports.push_back({Report::Kind::TriggerEnter, &a, &b});
    if (b.IsTrigger()) reports.push_back({Report::Kind::TriggerEnter, &b, &a});
}

void BulletWorld::Ended(const ContactPair& touch) {
    Collider& a = *touch.a->collider;
    Collider& b = *touch.b->collider;
    if (a.IsTrigger()) reports.push_back({Report::Kind::TriggerExit, &a, &b});
    if (b.IsTrigger()) reports.push_back({Report::Kind::TriggerExit, &b, &a});
}

void BulletWorld::ForgetTouches(int colliderId) {
    std::erase_if(touching,
                  [colliderId](const ContactPair& t) { return t.a->id == colliderId || t.b->id == colliderId; });
    touchingIndexStale = true;
}

void BulletWorld::DeliverReports() {
    std::vector<Report> batch;
    batch.swap(reports);
    std::vector<Ref<Component>> listeners;
    for (const Report& report : batch) {
        Collider* self = report.self.Get();
        Collider* other = report.other.Get();
        if (!self || !other || !self->slot || !other->slot) continue;
        // The collider's own object hears it, and its body's object when that is another.
        listeners.clear();
        for (const auto& c : self->sceneObject().Components()) listeners.emplace_back(c.get());
        if (RigidBody* body = self->AttachedRigidBody(); body && &body->sceneObject() != &self->sceneObject())
            for (const auto& c : body->sceneObject().Components()) listeners.emplace_back(c.get());
        Ref<SceneObject> otherObject;
        if (RigidBody* body = other->AttachedRigidBody())
            otherObject = &body->sceneObject();
        else
            otherObject = &other->sceneObject();
        for (const Ref<Component>& listener : listeners) {
            Component* c = listener.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (!report.other || !otherObject) break;
            switch (report.kind) {
            case Report::Kind::CollisionEnter: c->OnCollisionEnter(*otherObject); break;
            case Report::Kind::TriggerEnter: c->OnTriggerEnter(*report.other); break;
            case Report::Kind::TriggerExit: c->OnTriggerExit(*report.other); break;
            }
        }
    }
}

} // namespace engine
