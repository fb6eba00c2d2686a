#pragma once
// Days of the game played by the built-in player, headless, as
// `driftaway --headless --autoplay --days N` plays them: the shipped scene set up as the
// program does, starting at the given day (saved data in memory), at the steady
// headless frame as fast as it goes, until the day after the last starts.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "ShippedScene.h"
#include "app/DayWatch.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/AppEvents.h"
#include "game/data/UserDataManager.h"

namespace bench {

struct PlayedDay {
    double gameSeconds = 0.0;   // from the day's start to the next day's, in game time
    double runSeconds = 0.0;    // game time of the whole run, start-up included
    double wallSeconds = 0.0;   // what the run took on the clock
    int touches = 0;            // fingers put down during the day
    int afloat = 0;             // floating objects afloat at the end
    bool stuck = false;         // the day took longer than a day may (its game time is that limit)
    engine::FrameStages stages; // the engine's own stage times, summed over the run's frames
    int frames = 0;
};

// Plays days days from day on, in one run; calls dayStarted, if given, as each day
// starts (n = 1 for the first) and once more as the run ends at the start of day
// days + 1 (n = days + 1). The figures are those of all the days. False with the reason
// when the game would not start or stopped for another reason than a day that got stuck.
inline bool PlayDays(int day, int days, uint32_t seed, const std::function<void(engine::Engine&, int n)>& dayStarted,
                     PlayedDay& played, std::string& error) {
    app::Options options;
    options.headless = true;
    options.hasSeed = true;
    options.seed = seed;
    options.autoplay = true;
    options.days = days;
    options.events = (std::filesystem::temp_directory_path() / "driftaway-bench-events.jsonl").string();
    engine::Input::Reset();
    game::UserDataManager::UseStoreInMemory(day);
    engine::Engine engine;
    if (!app::SetUpGame(engine, options, error)) return false;
    app::DayWatch::Settings watching;
    watching.days = options.days;
    app::DayWatch watch(watching);
    played = {};
    int started = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!engine.StopRequested()) {
        engine.Frame(engine::Engine::HeadlessFrame);
        played.stages += engine.LastFrameStages();
        ++played.frames;
        const double dt = engine::Time::deltaTime;
        played.runSeconds += dt;
        if (started) {
            played.gameSeconds += dt;
            for (int i = 0; i < engine::Input::TouchCount(); ++i)
                played.touches += engine::Input::GetTouch(i).phase == engine::TouchPhase::Began ? 1 : 0;
        }
        // A day starts at its step 0; a step advance is a later step.
        if (watch.AfterFrame(engine, dt) && watch.Step() == 0) {
            ++started;
            if (dayStarted) dayStarted(engine, started);
        }
    }
    played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.afloat = Afloat(engine.scene());
    engine::AppEvents::Get().Reset();
    engine::Input::Reset();
    game::UserDataManager::UseStoreInMemory(std::nullopt); // what runs next starts afresh at day 1
    played.stuck = watch.Stuck();
    if (engine.ExitStatus() != 0 && !played.stuck) {
        error = engine.StopMessage();
        return false;
    }
    return true;
}

// One day: day's own, until the next one starts.
inline bool PlayOneDay(int day, uint32_t seed, PlayedDay& played, std::string& error) {
    return PlayDays(day, 1, seed, {}, played, error);
}

} // namespace bench
