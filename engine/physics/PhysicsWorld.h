#pragma once
// The physics of one scene.
namespace engine {

class PhysicsWorld {
public:
    // One fixed step of dt seconds.
    void Step(float dt);
    // Collision and trigger reports collected during the step, handed to components.
    void DeliverReports();
};

} // namespace engine
