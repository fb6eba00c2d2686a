#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverReports() {}

} // namespace engine
