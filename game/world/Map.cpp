/*
 * Turns the trigger events of character colliders into enter and exit calls on the map manager.
 * The tile's own list is updated before each call, because the manager asks HoldsCharacter during
 * it and would otherwise act on the old state.
 */
#include "game/world/Map.h"

#include <algorithm>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterController.h"
#include "game/world/MapManager.h"

namespace game {

namespace {
bool IsCharacter(engine::Collider& other) {
    engine::SceneObject& o = other.sceneObject();
    return o.Layer() == engine::ProjectSettings::Current().NameToLayer("Character") &&
           o.GetComponentInParent<CharacterController>() != nullptr;
}
} // namespace

void Map::OnTriggerEnter(engine::Collider& other) {
    if (!IsCharacter(other)) return;
    if (std::none_of(insiders.begin(), insiders.end(), [&](const auto& c) { return c.Get() == &other; }))
        insiders.emplace_back(&other);
    if (MapManager* manager = MapManager::instance()) manager->MapEnter(*this);
}

void Map::OnTriggerExit(engine::Collider& other) {
    if (!IsCharacter(other)) return;
    std::erase_if(insiders, [&](const auto& c) { return c.Get() == &other; });
    // Sent even while another character collider remains inside; the manager then keeps this tile
    // listed.
    if (MapManager* manager = MapManager::instance()) manager->MapExit(*this);
}

bool Map::HoldsCharacter() {
    std::erase_if(insiders, [](const engine::Ref<engine::Collider>& c) { return !c || !c->IsActiveAndEnabled(); });
    return !insiders.empty();
}

} // namespace game
