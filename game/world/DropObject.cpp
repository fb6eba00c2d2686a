/*
 * Releases a held object by turning its body's kinematic flag off, which hands it over to the
 * physics simulation.
 */
#include "game/world/DropObject.h"

#include "engine/physics/RigidBody.h"

namespace game {

void DropObject::Drop() {
    if (engine::RigidBody* body = rigidbody.Get()) body->SetKinematic(false);
}

} // namespace game

void engine::Fields<game::DropObject>::Declare(TypeBuilder<game::DropObject>& t) {
    t.Inherit<game::NormalObject>().Method("Drop", &game::DropObject::Drop);
}
