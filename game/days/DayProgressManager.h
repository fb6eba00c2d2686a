#pragma once
// Runs the current day: its record from the day table, the step the player works on
// and the items counted for it. Pick-ups, rides, landings and eaten items complete
// steps; each new step is told to the day's script, shown on the panel and recorded
// as a "StageRecord" event.
#include <vector>

#include "game/core/ComponentSingleton.h"
#include "game/data/DayData.h"
#include "game/days/Day.h"

namespace game {

class DayProgressManager : public ComponentSingleton<DayProgressManager> {
public:
    // Ends the previous day's script (none before the first day) and starts day no at step 0.
    void SetDay(int no);
    // Day no is about to open the run: its script sets the scene for it.
    void OpenDay(int no) const;
    // Marks the current step done and starts the next; after the third, the index is 3.
    void NextProgress();

    // Whether the current step is a pick-up of that kind; no side effect.
    bool IsPickItem(game::ObjectType objectType) const;
    // Counts one item of a matching pick-up step; the last one advances the step.
    void PickItem(game::ObjectType objectType);
    // Complete a matching ride or landing step; false when it does not match.
    bool RideItem(game::ObjectType objectType);
    bool LandItem(game::ObjectType objectType);
    // As PickItem for an eating step; true only for the item that completes it.
    bool EatItem(game::ObjectType objectType);

    int CurrentDayNo() const { return currentDayNo; }
    int CurrentDayProgressNo() const { return currentDayProgressNo; }
    int CurrentGetCount() const { return currentGetCount; }
    const DayProgressData& CurrentProgressData() const { return currentProgressData; }
    // currentDay holds a day: days are numbered from 1.
    bool HasDay() const { return currentDayNo > 0; }
    // The day's steps are all done: no report counts or completes anything any more.
    bool DayDone() const { return currentDayProgressNo >= static_cast<int>(currentDay.DayProgressDatas.size()); }

private:
    friend struct engine::Fields<DayProgressManager>;
    bool IsStep(game::ActionType actionType, game::ObjectType objectType) const;
    // Counts one item of the current step; true when that completed it.
    bool CountItem();
    Day* DayScript(int no) const;
    void SendStageRecord();

    std::vector<engine::Ref<Day>> days; // the script of day n at index n - 1
    DayData currentDay;
    DayProgressData currentProgressData;
    int currentDayNo = 0;
    int currentDayProgressNo = 0;
    int currentGetCount = 0;
};

} // namespace game

template <> struct engine::Fields<game::DayProgressManager> {
    static void Declare(TypeBuilder<game::DayProgressManager>& type);
};
