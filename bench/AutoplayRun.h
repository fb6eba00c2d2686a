#pragma once
// One day of the game played by the built-in player, headless, as
// `driftaway --headless --autoplay --days 1` plays it: the shipped scene set up as the
// program does, starting at the given day (saved data in memory), at the steady
// headless frame as fast as it goes, until the next day starts.
#include <chrono>
#include <cstdint>
#include <filesystem>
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
    double gameSeconds = 0.0; // from the day's start to the next day's, in game time
    double runSeconds = 0.0;  // game time of the whole run, start-up included
    double wallSeconds = 0.0; // what the run took on the clock
    int touches = 0;          // fingers put down during the day
    int afloat = 0;           // floating objects afloat at the end
    bool stuck = false;       // the day took longer than a day may (its game time is that limit)
};

// False with the reason when the game would not start or stopped for another reason
// than a day that got stuck.
inline bool PlayOneDay(int day, uint32_t seed, PlayedDay& played, std::string& error) {
    app::Options options;
    options.headless = true;
    options.hasSeed = true;
    options.seed = seed;
    options.autoplay = true;
    options.days = 1;
    options.events = (std::filesystem::temp_directory_path() / "driftaway-bench-events.jsonl").string();
    engine::Input::Reset();
    game::UserDataManager::UseStoreInMemory(day);
    engine::Engine engine;
    if (!app::SetUpGame(engine, options, error)) return false;
    app::DayWatch::Settings watching;
    watching.days = options.days;
    app::DayWatch watch(watching);
    played = {};
    bool started = false;
    const auto start = std::chrono::steady_clock::now();
    while (!engine.StopRequested()) {
        engine.Frame(engine::Engine::HeadlessFrame);
        const double dt = engine::Time::deltaTime;
        played.runSeconds += dt;
        if (started) {
            played.gameSeconds += dt;
            for (int i = 0; i < engine::Input::TouchCount(); ++i)
                played.touches += engine::Input::GetTouch(i).phase == engine::TouchPhase::Began ? 1 : 0;
        }
        if (watch.AfterFrame(engine, dt)) started = true;
    }
    played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.afloat = Afloat(engine.scene());
    engine::AppEvents::Get().Reset();
    engine::Input::Reset();
    game::UserDataManager::UseStoreInMemory(std::nullopt); // what runs next starts afresh at day 1
    played.stuck = engine.ExitStatus() != 0 && engine.StopMessage().find(" is stuck at ") != std::string::npos;
    if (engine.ExitStatus() != 0 && !played.stuck) {
        error = engine.StopMessage();
        return false;
    }
    return true;
}

} // namespace bench
