// The floating stress workload (shared/bench/float-workload.md): N bodies drifting on the
// sea plane, bumping into each other, pushed by growing ripple triggers and recycled by
// a play-area trigger, built from the engine's own components and stepped through the
// scene's fixed stage. Run: scripts/bench --benchmark_filter=FloatingStress
// --benchmark_repetitions=3 (the median rows are the figures to compare).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "FloatWorkload.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using namespace float_workload;

// A ripple: its sphere trigger grows over 0.8 s; it goes back to the pool after 1 s.
// Each body it meets is pushed once, harder the younger the ripple.
class StressRipple : public Component {
public:
    Work* work = nullptr;

    void OnEnable() override {
        age = 0.0f;
        pushed.clear();
        sphere = GetComponent<SphereCollider>();
        sphere->SetRadius(RippleStartRadius);
    }
    void FixedUpdate() override {
        age += StepSeconds;
        if (age >= RippleLifeSeconds - 1e-4f) {
            sceneObject().SetActive(false);
            return;
        }
        sphere->SetRadius(RippleRadius(age));
    }
    void OnTriggerEnter(Collider& other) override {
        RigidBody* body = other.AttachedRigidBody();
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) return;
        pushed.push_back(body);
        const Vec3 away = (body->transform().Position() - transform().Position()).Normalized();
        body->AddForce(away * PushStrength(RippleGrowth(age)), ForceMode::Force);
        body->SetVelocity(Vec3::ClampLength(body->Velocity(), SpeedLimit));
        ++work->pushes;
    }

private:
    float age = 0.0f;
    SphereCollider* sphere = nullptr;
    std::vector<RigidBody*> pushed; // only compared, never followed
};

// Starts a ripple from the pool every 0.1 s at a random point of the disc.
class StressSea : public Component {
public:
    Work* work = nullptr;
    std::vector<SceneObject*> ripples;

    void FixedUpdate() override {
        if (step++ % StepsBetweenRipples != 0) return;
        for (SceneObject* ripple : ripples)
            if (!ripple->ActiveSelf()) {
                ripple->transform().SetPosition(RandomPointOfDisc());
                ripple->SetActive(true);
                ++work->ripples;
                return;
            }
    }

private:
    int step = 0;
};

// The play area: a body that leaves it is put back at a random point of the disc,
// keeping its velocity.
class StressPlayArea : public Component {
public:
    Work* work = nullptr;
    void OnTriggerExit(Collider& other) override {
        if (RigidBody* body = other.AttachedRigidBody()) {
            body->transform().SetPosition(RandomPointOfDisc());
            ++work->recycles;
        }
    }
};

void AddBody(Scene& scene, int index) {
    SceneObject& o = scene.CreateObject("Body");
    o.transform().SetPosition(RandomPointOfDisc());
    switch (index % 3) {
    case 0: o.AddComponent<SphereCollider>().SetRadius(SphereRadius); break;
    case 1: o.AddComponent<BoxCollider>().SetSize(Vec3::One() * BoxSize); break;
    default: {
        CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(CapsuleRadius);
        capsule.SetHeight(CapsuleHeight);
        capsule.SetDirection(Axis::Y);
    }
    }
    RigidBody& body = o.AddComponent<RigidBody>();
    body.SetMass(1.0f);
    body.SetUseGravity(false);
    body.SetFreezePosition(false, true, false);
    body.SetDrag(Drag);
    body.SetAngularDrag(Drag);
    const float heading = Random::Range(0.0f, 2.0f * Maths::Pi);
    body.SetVelocity({std::sin(heading), 0.0f, std::cos(heading)});
    body.SetAngularVelocity({0.0f, float(Random::Range(-1, 2)), 0.0f});
}

void FloatingStress(benchmark::State& state) {
    const int bodies = int(state.range(0));
    Work work;
    double seconds = 0.0, cpuSeconds = 0.0;
    float meanSpeed = 0.0f;
    for (auto _ : state) {
        work = {};
        Random::Seed(Seed);
        Time::fixedDeltaTime = StepSeconds;
        Time::deltaTime = StepSeconds;
        Scene scene;
        {
            Scene::BuildScope build(scene);
            for (int i = 0; i < bodies; ++i) AddBody(scene, i);

            SceneObject& area = scene.CreateObject("PlayArea");
            BoxCollider& box = area.AddComponent<BoxCollider>();
            box.SetSize(Vec3::One() * (2.0f * PlayAreaHalfSize));
            box.SetTrigger(true);
            area.AddComponent<StressPlayArea>().work = &work;

            StressSea& sea = scene.CreateObject("Sea").AddComponent<StressSea>();
            sea.work = &work;
            for (int i = 0; i < RipplePool; ++i) {
                SceneObject& ripple = scene.CreateObject("Ripple");
                ripple.SetActive(false);
                ripple.AddComponent<SphereCollider>().SetTrigger(true);
                ripple.AddComponent<StressRipple>().work = &work;
                sea.ripples.push_back(&ripple);
            }
        }
        PhysicsWorld& physics = scene.Physics();

        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < StepsPerRun; ++step) {
            scene.StartPending();
            scene.FixedUpdate();
            physics.Step(StepSeconds);
            physics.DeliverReports();
        }
        const auto end = std::chrono::steady_clock::now();
        cpuSeconds += ThreadSeconds() - cpuStart;
        const double run = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(run);
        seconds += run;

        double speeds = 0.0;
        const std::vector<RigidBody*> all = scene.FindComponents<RigidBody>();
        for (const RigidBody* body : all) speeds += body->Velocity().Length();
        meanSpeed = all.empty() ? 0.0f : float(speeds / double(all.size()));
    }
    ReportWork(state, seconds, cpuSeconds, work, meanSpeed);
}

} // namespace

BENCHMARK(FloatingStress)->Arg(100)->Arg(400)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
