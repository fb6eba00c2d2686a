/*
 * Tracks the tiles that hold the character and lays the others around the current one. Enter and
 * exit both drop empty tiles before they call Refresh, which moves nothing unless exactly one tile
 * is listed. While the character straddles two tiles, the grid therefore stays put.
 */
#include "game/world/MapManager.h"

#include <algorithm>

namespace game {

void MapManager::ForgetEmptyZones() {
    std::erase_if(currentEnterMapList, [](const engine::Ref<Map>& m) { return !m || !m->HoldsCharacter(); });
}

void MapManager::MapEnter(Map& map) {
    ForgetEmptyZones();
    if (std::none_of(currentEnterMapList.begin(), currentEnterMapList.end(),
                     [&](const engine::Ref<Map>& m) { return m.Get() == &map; }))
        currentEnterMapList.emplace_back(&map);
    Refresh();
}

void MapManager::MapExit(Map&) {
    // A zone stays while another of the character's colliders is still inside it.
    ForgetEmptyZones();
    Refresh();
}

void MapManager::Clear(engine::Transform& target) {
    // Emptied first, so that the tile added below is the sole entry, as Refresh requires.
    currentEnterMapList.clear();
    if (maps.empty() || !maps[0]) return;
    currentEnterMapList.push_back(maps[0]);
    const Vec3 t = target.Position();
    maps[0]->transform().SetPosition({t.x, 0.0f, t.z});
    Refresh();
}

void MapManager::Refresh() {
    if (currentEnterMapList.size() != 1) return;
    Map* centre = currentEnterMapList.front().Get();
    if (!centre) return;
    const Vec3 c = centre->transform().Position();
    int slot = 0;
    for (const engine::Ref<Map>& ref : maps) {
        Map* map = ref.Get();
        if (!map || map == centre) continue;
        // Slot 4 is row 1, column 1, the centre's own place. With pos 20 and the centre at x 0, z
        // 0, slot 0 lands at x -20, z 20 and slot 5 at x 20, z 0.
        if (slot == 4) ++slot;
        const int row = slot / 3, column = slot % 3;
        const float x = c.x + pos * static_cast<float>(column - 1);
        const float z = c.z - pos * static_cast<float>(row - 1);
        map->transform().SetPosition({x, c.y, z});
        ++slot;
    }
}

} // namespace game

void engine::Fields<game::MapManager>::Declare(TypeBuilder<game::MapManager>& t) {
    t.Field("maps", &game::MapManager::maps).Field("pos", &game::MapManager::pos);
}
