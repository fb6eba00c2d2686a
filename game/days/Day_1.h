#pragma once
// Day 1: the castaway starts adrift with the tutorial line; with a lifesaver they float
// in it; once the logs are in, a raft is put out ahead; on reaching it they climb
// aboard, walk to its middle and dance, and two seconds later the day's result opens.
#include "game/core/Types.h"
#include "game/days/Day.h"

namespace game {

class Day_1 : public Day {
public:
    // Steps 0 to 3; any other step does nothing.
    void SetDayProgress(int step) override;

private:
    void Adrift();
    void InLifesaver();
    void RaftOut();
    // All three rows are done: the climb, the walk to the raft's middle and the dance.
    void ClimbAboard();
};

} // namespace game
