#include "game/GameComponents.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void RegisterGameComponents() {}

} // namespace game
