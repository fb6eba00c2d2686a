/*
 * Compares the day and step of DayProgressManager with those kept from the last frame, and turns
 * each change into a progress line. A day start is tested first, then a step advance, and only a
 * frame with neither is held against the time limit. The end of the run and a stuck day both go
 * through the engine's Stop, with status 0 and 1.
 */
#include "app/DayWatch.h"

#include <tuple>

#include "engine/Engine.h"
#include "game/days/DayProgressManager.h"

namespace app {

namespace {
// Taken from the type of the day's table, so it follows the table's size. A step equal to it means
// all steps are done, and stepData is then not described.
constexpr int StepCount = static_cast<int>(std::tuple_size_v<decltype(game::DayData::DayProgressDatas)>);

bool Counts(game::ActionType action) {
    return action == game::ActionType::Picking || action == game::ActionType::Eating;
}

// "Picking Log x5", "Riding Raft": what a step asks for, as a line says it.
std::string Describe(const game::DayProgressData& step) {
    std::string text = std::string(engine::EnumName(step.ActionType)) + " " +
                       engine::EnumName(static_cast<game::ObjectType>(step.Reference[0]));
    if (Counts(step.ActionType)) text += " x" + std::to_string(step.Reference[1]);
    return text;
}
} // namespace

bool DayWatch::AfterFrame(engine::Engine& engine, double frameSeconds) {
    if (!game::DayProgressManager::IsInstance()) return false;
    const game::DayProgressManager& progress = *game::DayProgressManager::instance();
    if (progress.CurrentDayNo() == 0) return false; // play has not started
    dayTime += frameSeconds;
    const int newDay = progress.CurrentDayNo(), newStep = progress.CurrentDayProgressNo();
    // A new day, or the same one again (a table of one day) back at its first step.
    const bool dayStarted = daysStarted == 0 || newDay != day || newStep < step;
    const bool stepAdvanced = !dayStarted && newStep > step;
    // Copied before stepData is replaced below: the line for an advance names the step just done
    // as well as the next.
    const game::DayProgressData finished = stepData;
    day = newDay;
    step = newStep;
    stepData = progress.CurrentProgressData();

    if (dayStarted) {
        ++daysStarted;
        dayTime = 0.0;
        // Counts the starts seen, not day numbers: with days 2, a run that begins on day 5 plays 5
        // and 6 and stops as the third start comes.
        if (settings.days > 0 && daysStarted > settings.days) {
            Line(std::to_string(settings.days) + (settings.days == 1 ? " day" : " days") + " played");
            engine.Stop(0, "");
            return true;
        }
        Line("day " + std::to_string(day) + " starts, step 0: " + Describe(stepData));
        return true;
    }
    if (stepAdvanced) {
        std::string line =
            "day " + std::to_string(day) + " step " + std::to_string(step) + ": done " + Describe(finished);
        line += step < StepCount ? "; next " + Describe(stepData) : "; the day's steps are all done";
        Line(line);
        return true;
    }
    if (settings.days > 0 && dayTime > settings.dayTimeLimit) {
        std::string what = step >= StepCount ? "its steps done, the day not ended" : Describe(stepData);
        if (step < StepCount && Counts(stepData.ActionType))
            what += ", " + std::to_string(progress.CurrentGetCount()) + " counted";
        stuck = true;
        engine.Stop(1, "day " + std::to_string(day) + " is stuck at step " + std::to_string(step) + " (" + what +
                           ") after " + std::to_string(static_cast<int>(settings.dayTimeLimit)) +
                           " seconds of game time");
    }
    return false;
}

void DayWatch::Line(const std::string& text) const {
    if (!settings.lines) return;
    std::fprintf(settings.lines, "%s\n", text.c_str());
    // Flushed line by line, so a reader at a pipe or file sees progress while the run goes on.
    std::fflush(settings.lines);
}

} // namespace app
