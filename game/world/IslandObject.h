/*
 * Adds a height and a list of trees to the common world object; both get their values through the
 * registered fields, as the class has no setters.
 */
#pragma once
#include <vector>

#include "game/world/TreeObject.h"

namespace game {

// The island and its trees.
class IslandObject : public NormalObject {
public:
    TreeObject* GetTreeObject() const;
    float Height() const { return height; }

private:
    friend struct engine::Fields<IslandObject>;
    float height = 1.0f;
    std::vector<engine::Ref<TreeObject>> treeObjects;
};

} // namespace game

template <> struct engine::Fields<game::IslandObject> { static void Declare(TypeBuilder<game::IslandObject>& type); };
