#pragma once
// One tile of the sea: a trigger volume that tells the map manager when the character
// enters or leaves it. It remembers which of the character's colliders are inside,
// because a collider that is hidden inside it reports no leave.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

class Map : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Whether a character collider that is still active is inside; forgets the others.
    bool HoldsCharacter();

private:
    std::vector<engine::Ref<engine::Collider>> insiders;
};

} // namespace game
