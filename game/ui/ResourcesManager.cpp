/*
 * Builds the sprite's path from the kind's enum name, so renaming an entry changes which picture
 * is loaded.
 */
#include "game/ui/ResourcesManager.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/scene/FieldCodec.h"

namespace game {

std::shared_ptr<const engine::Sprite> ResourcesManager::GetObjectSprite(ObjectType objectType) const {
    return engine::Resources::LoadSprite(std::string("Sprites/") + engine::EnumName(objectType));
}

} // namespace game
