/*
 * Puts a recording or a replay around a run by changing what goes into it and checking what comes
 * out. Open takes the replay first and returns before it looks at the record option, so at most
 * one of recorder and replayer is ever set. The per-frame calls act on whichever is there:
 * BeforeFrame settles the delta time, AfterFrame closes the recorded frame. Finish turns the
 * outcome into the exit status.
 */
#include "app/Session.h"

#include <cstdio>

#include "app/Version.h"
#include "engine/core/Random.h"
#include "game/data/UserDataManager.h"

namespace app {

bool Session::Open(Options& options, std::string& error) {
    if (!options.replay.empty()) {
        replayer.emplace();
        if (!replayer->Load(options.replay, error)) return false;
        replayPath = options.replay;
        const RecordingHeader& start = replayer->Header();
        // The recorded seed has to count as given, or the header of a replay would not decide the
        // run.
        options.hasSeed = true;
        options.seed = start.seed;
        options.phone = start.phone;
        // The autoplay thinks as it did; what it taps is dropped for the recorded touches.
        options.autoplay = start.autoplay;
        options.scene = start.scene;
        options.title = start.title;
        game::UserDataManager::UseStoreInMemory(start.day);
        return true;
    }
    if (!options.record.empty()) {
        RecordingHeader header;
        header.version = BuildVersion();
        // A run without a seed still records the one it falls back to, so its replay can start
        // alike.
        header.seed = options.hasSeed ? options.seed : engine::Random::DefaultSeed;
        header.phone = options.phone;
        header.autoplay = options.autoplay;
        header.scene = options.scene;
        recorder.emplace();
        return recorder->Open(options.record, header, error);
    }
    return true;
}

float Session::BeforeFrame(float deltaTime) {
    if (replayer) deltaTime = replayer->BeforeFrame();
    if (recorder) recorder->BeforeFrame(deltaTime);
    return deltaTime;
}

void Session::Background(bool away, const std::function<void(bool)>& toGame) {
    if (replayer) return;
    if (recorder) recorder->Background(away);
    toGame(away);
}

// Call it only after BeforeFrame: Background reads the frame before next, and at next 0 there is
// none. A recording of no frames gives an empty list.
std::vector<bool> Session::ReplayedBackground() const {
    return replayer && replayer->FrameCount() > 0 ? replayer->Background() : std::vector<bool>{};
}

void Session::AfterFrame() {
    if (recorder) recorder->AfterFrame();
}

int Session::Finish(const engine::Scene& scene, int status) {
    std::string error;
    if (recorder && !recorder->Finish(scene, error)) {
        std::fprintf(stderr, "driftaway: %s\n", error.c_str());
        // An earlier failure keeps its own status: 2 stays 2, while 0 becomes 1.
        return status ? status : 1;
    }
    // A replay cut short (by --frames or a closed window) has nothing to compare.
    if (!replayer || !replayer->Ended() || status != 0) return status;
    if (!replayer->Check(scene, error)) {
        std::fprintf(stderr, "driftaway: --replay %s: the replay went another way: %s\n", replayPath.c_str(),
                     error.c_str());
        return 1;
    }
    std::printf("driftaway: replayed %d frames; every body ended where it was recorded\n", replayer->FrameCount());
    return 0;
}

} // namespace app
