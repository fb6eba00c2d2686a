#pragma once
// Loads the pictures the UI shows for the game's kinds of objects.
#include <memory>

#include "engine/render/Texture.h"
#include "game/core/ComponentSingleton.h"
#include "game/data/DayData.h"

namespace game {

class ResourcesManager : public ComponentSingleton<ResourcesManager> {
public:
    // The sprite "Sprites/<kind name>" (Sprites/Coconut for Coconut); none when missing.
    std::shared_ptr<const engine::Sprite> GetObjectSprite(ObjectType objectType) const;
};

} // namespace game
