#pragma once
// Small scenes for the physics tests: objects with a collider, a body, and a component
// that writes down every report its object hears.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// "collision Other", "enter Other" or "exit Other", in the order heard.
class ReportLog : public Component {
public:
    std::vector<std::string> heard;
    void OnCollisionEnter(SceneObject& other) override { heard.push_back("collision " + other.Name()); }
    void OnTriggerEnter(Collider& other) override { heard.push_back("enter " + other.sceneObject().Name()); }
    void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.sceneObject().Name()); }
};

using Heard = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Time::fixedDeltaTime = 0.02f; }

    // One frame of one fixed step: fixed updates, the physics step, its reports.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(Time::fixedDeltaTime);
    }

    SceneObject& Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }
    // Built in a scope, so that the collider enters the world with its settings.
    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        Scene::BuildScope build(scene);
        SceneObject& o = Object(name, position);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return o;
    }
    // An upright capsule trigger, as a ripple is.
    CapsuleCollider& CapsuleTrigger(const std::string& name, Vec3 position, float radius, float height) {
        Scene::BuildScope build(scene);
        CapsuleCollider& capsule = Object(name, position).AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetTrigger(true);
        return capsule;
    }
    SceneObject& Ball(const std::string& name, Vec3 position, float radius, bool trigger = false) {
        Scene::BuildScope build(scene);
        SceneObject& o = Object(name, position);
        SphereCollider& sphere = o.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        return o;
    }
    // A dynamic body without gravity or drag.
    static RigidBody& Body(SceneObject& o, Vec3 velocity = {}) {
        RigidBody& body = o.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetDrag(0.0f);
        body.SetAngularDrag(0.0f);
        body.SetVelocity(velocity);
        return body;
    }
    static ReportLog& Log(SceneObject& o) { return o.AddComponent<ReportLog>(); }

    Engine engine;
    Scene& scene = engine.scene();
    PhysicsWorld& physics = scene.Physics();
};

} // namespace physics_test
