#pragma once
// The base of the day scripts: the day progress manager tells the current day's
// script each step that begins and when the day is left. The base does nothing, so a
// plain Day stands in for a day without a script of its own.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

class Day : public engine::Component {
public:
    // step: the index of the step that has just begun, 0 to 2; 3 once the day's three
    // steps are done.
    virtual void SetDayProgress(int step) { (void)step; }
    // The day is being left for the next one.
    virtual void DayEnd() {}
};

} // namespace game
