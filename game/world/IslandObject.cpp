/*
 * Hands out the first tree of an island, or null for an empty list, and registers the island's own
 * fields after the inherited ones.
 */
#include "game/world/IslandObject.h"

namespace game {

TreeObject* IslandObject::GetTreeObject() const { return treeObjects.empty() ? nullptr : treeObjects.front().Get(); }

} // namespace game

void engine::Fields<game::IslandObject>::Declare(TypeBuilder<game::IslandObject>& t) {
    t.Inherit<game::NormalObject>()
        .Field("height", &game::IslandObject::height)
        .Field("treeObjects", &game::IslandObject::treeObjects);
}
