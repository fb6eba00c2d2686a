/*
 * Looks up the rigid body on the same object once at creation, and registers the kind as a field.
 */
#include "game/world/NormalObject.h"

#include "engine/physics/RigidBody.h"

namespace game {

void NormalObject::OnCreate() { rigidbody = GetComponent<engine::RigidBody>(); }

} // namespace game

void engine::Fields<game::NormalObject>::Declare(TypeBuilder<game::NormalObject>& t) {
    t.Field("objectType", &game::NormalObject::objectType);
}
