#pragma once
// The game as `driftaway --headless --autoplay --days N` runs it, for the benchmarks
// that let the built-in player play whole days: set up by the program's own start-up
// (a fresh store and events file in the temp folder), one steady headless frame at a
// time, followed by the program's day watch.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/DayWatch.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/AppEvents.h"

namespace bench {

class AutoplayRun {
public:
    // False with the reason when the game cannot be set up.
    bool Start(uint32_t seed, int days, std::string& error) {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        app::Options options;
        options.headless = true;
        options.hasSeed = true;
        options.seed = seed;
        options.autoplay = true;
        options.days = days;
        options.prefs = (temp / "driftaway-bench-prefs.db").string();
        options.events = (temp / "driftaway-bench-events.jsonl").string();
        std::filesystem::remove(options.prefs);
        engine::Input::Reset();
        engine::AppEvents::Get().Reset();
        app::DayWatch::Settings watching;
        watching.days = days;
        watch = app::DayWatch(watching);
        return app::SetUpGame(engine, options, error);
    }

    // One frame; true when a day started in it (the first one too).
    bool Frame() {
        engine.Frame(engine::Engine::HeadlessFrame);
        seconds += engine::Time::deltaTime;
        const bool advanced = watch.AfterFrame(engine, engine::Time::deltaTime);
        return advanced && watch.Step() == 0 && !engine.StopRequested();
    }
    // Once the days asked for are played, or a day took too long (then Failed).
    bool Stopped() const { return engine.StopRequested(); }
    bool Failed() const { return engine.ExitStatus() != 0; }
    const std::string& StopMessage() const { return engine.StopMessage(); }

    engine::Engine& Game() { return engine; }
    double GameSeconds() const { return seconds; }

    ~AutoplayRun() { engine::AppEvents::Get().Reset(); }

private:
    engine::Engine engine;
    app::DayWatch watch{app::DayWatch::Settings{}};
    double seconds = 0.0;
};

} // namespace bench
