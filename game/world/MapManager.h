#pragma once
// Nine sea tiles in a 3 x 3 grid that is re-laid around the tile the character is in,
// so that the sea never ends.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/ComponentSingleton.h"
#include "game/world/Map.h"

namespace game {

class MapManager : public ComponentSingleton<MapManager> {
public:
    void MapEnter(Map& map);
    void MapExit(Map& map);
    // Makes entry 0 the only current tile, under target, and lays the others around it.
    void Clear(engine::Transform& target);

    const std::vector<engine::Ref<Map>>& CurrentEnterMapList() const { return currentEnterMapList; }

private:
    friend struct engine::Fields<MapManager>;
    void Refresh();
    // Drops zones in which no active character collider is left: a body hidden inside
    // a zone reports no leave, and a stale zone would stop the grid from following.
    void ForgetEmptyZones();

    std::vector<engine::Ref<Map>> maps; // nine tiles; entry 0 is the one Clear centres
    float pos = 20.0f;                  // distance between neighbouring tiles' centres
    std::vector<engine::Ref<Map>> currentEnterMapList;
};

} // namespace game

template <> struct engine::Fields<game::MapManager> { static void Declare(TypeBuilder<game::MapManager>& type); };
