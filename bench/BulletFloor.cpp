// The floating stress workload written directly on Bullet, without the engine: the floor
// that the engine's own cost (FloatingStress) is held against in the same run. Ripples
// push by a plain distance test against their growing radius and the play area is a
// bounds check; the engine's random generator gives both the same seeded sequence.
// Run: scripts/bench --benchmark_filter='FloatingStress|BulletFloor' --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "FloatWorkload.h"

namespace {

using namespace float_workload;

// Bullet keeps (1 - d)^dt of the velocity per step; the workload keeps 0.99 of it.
constexpr btScalar BulletDamping = 0.394994f;
// 0.70710678 squared is 0.5, the friction of a contact between two of these bodies.
constexpr btScalar BodyFriction = 0.70710678f; // Bullet multiplies the two bodies'

btVector3 ToBullet(engine::Vec3 v) { return {v.x, v.y, v.z}; }

// Its radius and strength are worked out from age at each step. The indices in pushed let one
// ripple push a body only once, however long the two overlap.
struct Ripple {
    btVector3 centre;
    float age = 0.0f;
    std::vector<int> pushed; // body indices
};

// The member order matters: world holds pointers to the four parts above it, so they must be built
// before it and destroyed after it. The three shapes are shared by all bodies of their kind.
struct Floor {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape sphere{SphereRadius};
    btBoxShape box{btVector3(1, 1, 1) * (0.5f * BoxSize)};
    // Bullet's capsule height leaves out the two round ends, so both radii come off the full
    // height.
    btCapsuleShape capsule{CapsuleRadius, CapsuleHeight - 2.0f * CapsuleRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Ripple> ripples;

    explicit Floor(int count) {
        world.setGravity(btVector3(0, 0, 0));
        for (int i = 0; i < count; ++i) AddBody(i);
    }
    ~Floor() {
        // The world keeps plain pointers and does not own the bodies. They are taken out here,
        // while both still exist, since bodies is destroyed before world.
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }

    // Builds one body of mass 1. The index must be its place in bodies, because Reaches works out
    // the shape again from index % 3: 0 a sphere, 1 a box, 2 a capsule. The random draws (place,
    // heading, spin) share one seeded sequence, so reordering them changes the whole run.
    void AddBody(int index) {
        const btVector3 at = ToBullet(RandomPointOfDisc());
        btCollisionShape* shape = index % 3 == 0   ? static_cast<btCollisionShape*>(&sphere)
                                  : index % 3 == 1 ? static_cast<btCollisionShape*>(&box)
                                                   : &capsule;
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = BodyFriction;
        info.m_restitution = 0;
        info.m_linearDamping = BulletDamping;
        info.m_angularDamping = BulletDamping;
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(0); // no gyroscopic term
        // No linear movement along y, so contacts cannot lift a body out of the sea plane.
        body->setLinearFactor(btVector3(1, 0, 1));
        const float heading = engine::Random::Range(0.0f, 2.0f * engine::Maths::Pi);
        // Sine and cosine of one angle make a vector of length 1, so bodies start at speed 1
        // whatever their heading.
        body->setLinearVelocity(btVector3(std::sin(heading), 0, std::cos(heading)));
        body->setAngularVelocity(btVector3(0, btScalar(engine::Random::Range(-1, 2)), 0));
        world.addRigidBody(body.get());
        // Without this Bullet would put slow bodies to sleep and skip their work, and the measured
        // load would shrink.
        body->forceActivationState(DISABLE_DEACTIVATION);
        bodies.push_back(std::move(body));
    }

    // Whether body i reaches into a ripple of the given radius around centre.
    bool Reaches(int i, const btVector3& centre, btScalar radius) const {
        const btTransform& t = bodies[size_t(i)]->getWorldTransform();
        switch (i % 3) {
        case 0: return (t.getOrigin() - centre).length2() <= (radius + SphereRadius) * (radius + SphereRadius);
        case 1: {
            // In the box's own frame the nearest point is the centre clamped to the half extents.
            // With half extents of 0.5, a centre at local (2, 0, 0) clamps to (0.5, 0, 0) and is
            // reached from radius 1.5 on. A centre inside the box clamps to itself, so the
            // distance is 0.
            const btVector3 local = t.invXform(centre);
            const btVector3 h = box.getHalfExtentsWithMargin();
            const btVector3 closest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                                    std::clamp(local.z(), -h.z(), h.z()));
            return (local - closest).length2() <= radius * radius;
        }
        default: { // upright, so its section in the sea plane is a circle
            const btVector3 d = t.getOrigin() - centre;
            const btScalar flat = d.x() * d.x() + d.z() * d.z();
            return flat <= (radius + CapsuleRadius) * (radius + CapsuleRadius);
        }
        }
    }

    // Ripples age and expire before a new one is added, so a new one meets the bodies at age 0.
    // Pushes and recycling come after the physics step and use the positions it gave.
    void Step(int step, Work& work) {
        for (Ripple& r : ripples) r.age += StepSeconds;
        // The slack takes up rounding in the summed age, which could otherwise keep a ripple one
        // step too long.
        std::erase_if(ripples, [](const Ripple& r) { return r.age >= RippleLifeSeconds - 1e-4f; });
        if (step % StepsBetweenRipples == 0) {
            ripples.push_back({ToBullet(RandomPointOfDisc()), 0.0f, {}});
            ++work.ripples;
        }
        // With 0 substeps Bullet takes exactly one step of the given length instead of saving up
        // time for fixed ones.
        world.stepSimulation(StepSeconds, 0, StepSeconds);

        for (Ripple& r : ripples) {
            const btScalar radius = RippleRadius(r.age);
            const float strength = PushStrength(RippleGrowth(r.age));
            for (int i = 0; i < int(bodies.size()); ++i) {
                if (!Reaches(i, r.centre, radius) || std::find(r.pushed.begin(), r.pushed.end(), i) != r.pushed.end())
                    continue;
                r.pushed.push_back(i);
                btRigidBody& body = *bodies[size_t(i)];
                btVector3 away = body.getWorldTransform().getOrigin() - r.centre;
                // A body exactly at the centre has no direction to go: away stays zero, which
                // avoids a division by zero, and the push adds no force though it is counted.
                if (away.length2() > 0) away.normalize();
                // The world has already stepped, so this force acts in the next step; the speed
                // limit below sees the velocity without it.
                body.applyCentralForce(away * strength);
                const btVector3 v = body.getLinearVelocity();
                if (v.length2() > SpeedLimit * SpeedLimit) body.setLinearVelocity(v * (SpeedLimit / v.length()));
                ++work.pushes;
            }
        }
        for (auto& owned : bodies) {
            btRigidBody& body = *owned;
            const btVector3& p = body.getWorldTransform().getOrigin();
            if (std::abs(p.x()) <= PlayAreaHalfSize && std::abs(p.z()) <= PlayAreaHalfSize) continue;
            // Starting from a copy keeps the body's rotation, and its velocity is not touched
            // either. Only the place changes.
            btTransform t = body.getWorldTransform();
            t.setOrigin(ToBullet(RandomPointOfDisc()));
            body.setWorldTransform(t);
            // Bullet holds this second transform apart from the first, and it would otherwise stay
            // at the old place.
            body.setInterpolationWorldTransform(t);
            ++work.recycles;
        }
    }

    float MeanSpeed() const {
        double speeds = 0.0;
        for (const auto& body : bodies) speeds += body->getLinearVelocity().length();
        return bodies.empty() ? 0.0f : float(speeds / double(bodies.size()));
    }
};

// Seeding before the floor is built gives each run the same bodies and ripples. Building and
// destroying it fall outside both clocks, so only the steps are timed.
void BulletFloor(benchmark::State& state) {
    const int count = int(state.range(0));
    Work work;
    double seconds = 0.0, cpuSeconds = 0.0;
    float meanSpeed = 0.0f;
    for (auto _ : state) {
        work = {};
        engine::Random::Seed(Seed);
        Floor floor(count);
        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < StepsPerRun; ++step) floor.Step(step, work);
        const auto end = std::chrono::steady_clock::now();
        cpuSeconds += ThreadSeconds() - cpuStart;
        const double run = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(run);
        seconds += run;
        meanSpeed = floor.MeanSpeed();
    }
    ReportWork(state, seconds, cpuSeconds, work, meanSpeed);
}

} // namespace

// One iteration per repetition, so the summed seconds and the last run's work and mean speed
// describe the same run.
BENCHMARK(BulletFloor)->Arg(100)->Arg(400)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
