#pragma once
// Day 2: an island grows out of the sea and an arrow points to it; once the raft lands,
// the castaway walks ashore to the tree, the player holds the touch bubble on the tree
// until its coconuts fall, the castaway eats them one by one, walks back onto the raft
// and dances, and two seconds later the day's result opens. Leaving the day removes
// the island.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/Types.h"
#include "game/days/Day.h"

namespace game {

class DropObject;
class IslandObject;
class TreeObject;

class Day_2 : public Day {
public:
    // Steps 0 to 2; any other step, 3 included, does nothing.
    void SetDayProgress(int step) override;
    // Destroys the island, with its tree and what still hangs on it or lies there, and
    // the coconuts eaten from it, which went to the castaway's hand.
    void DayEnd() override;
    // Aboard the raft, as day 1's end leaves the castaway.
    void Opening() override { Aboard(); }

    game::IslandObject* Island() const { return island.Get(); }

private:
    // A day 2 that opens the run (play resumed at the saved day) finds the castaway in
    // the water, as the scene starts them: they are put aboard the raft as day 1's end
    // leaves them. A castaway already aboard is left as they are.
    static void Aboard();
    void IslandAhead();
    void ToTheTree();
    // The walk ashore has arrived: the touch bubble on the tree, held until it is shaken.
    static void AtTheTree(const engine::Ref<TreeObject>& treeObject);
    // The castaway walks up to distance from target, on the side they come from.
    static void WalkUpTo(const engine::Transform& target, float distance, Callback arrived);
    void Meal();
    // Offers the coconut at index; after the coconut that completes the eating row and
    // its dance, calls afterDanceCallback once. So does running out of coconuts.
    static void EatCoconut(int index, std::vector<engine::Ref<DropObject>> dropObjects, Callback afterDanceCallback);
    static void ReturnToRaft();

    engine::Ref<game::IslandObject> island;        // the island of this day 2, from step 0
    std::vector<engine::Ref<DropObject>> coconuts; // its tree's, wherever they are now
};

} // namespace game
