/*
 * Gives each object its own number and a liveness record that destruction clears.
 */
#include "engine/scene/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<ObjectLife>()) { life->target = this; }

Object::Object(const Object&) : Object() {}

Object::~Object() { life->target = nullptr; }

} // namespace engine
