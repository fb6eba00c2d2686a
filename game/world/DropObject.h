#pragma once
#include "game/world/NormalObject.h"

namespace game {

// A fruit hanging on a tree: held in place (kinematic) until dropped.
class DropObject : public NormalObject {
public:
    void Drop();
};

} // namespace game

template <> struct engine::Fields<game::DropObject> { static void Declare(TypeBuilder<game::DropObject>& type); };
