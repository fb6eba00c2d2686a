#pragma once
// Follows the days as the game plays them, after each frame: a line per day start and
// step advance (day, step, what was counted), the end of the run once the asked number
// of days is played (--days), and a stop when a day takes too long, naming the day and
// the step it was stuck on.
#include <cstdio>
#include <string>

#include "game/data/DayData.h"

namespace engine {
class Engine;
}

namespace app {

class DayWatch {
public:
    struct Settings {
        int days = 0;                // stop with status 0 when day days + 1 starts; 0: never
        double dayTimeLimit = 600.0; // seconds of game time a day may take while days is set
        std::FILE* lines = nullptr;  // where the progress lines go; null: nowhere
    };
    explicit DayWatch(Settings settings) : settings(settings) {}

    // After each frame, with its game time. True when a day started or a step advanced
    // in it; may ask the engine to stop.
    bool AfterFrame(engine::Engine& engine, double frameSeconds);

    int Day() const { return day; }
    int Step() const { return step; }
    // The run was stopped because a day took longer than the limit.
    bool Stuck() const { return stuck; }

private:
    void Line(const std::string& text) const;

    Settings settings;
    int daysStarted = 0;
    int day = 0, step = 0;
    bool stuck = false;
    game::DayProgressData stepData; // the record of the step being worked on
    double dayTime = 0.0;           // seconds of game time since the day started
};

} // namespace app
