/*
 * Writes a session to disk line by line while it is played. Open comes first, BeforeFrame and
 * AfterFrame then enclose each frame, and Finish closes with the frame count and the bodies.
 */
#include "app/Recorder.h"

#include "game/core/PauseManager.h"
#include "game/data/UserDataManager.h"

namespace app {

bool Recorder::Open(const std::string& file, RecordingHeader start, std::string& error) {
    path = file;
    header = std::move(start);
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "--record " + path + ": cannot write to it";
        return false;
    }
    return true;
}

void Recorder::BeforeFrame(float deltaTime) {
    frame = RecordedFrame{deltaTime, engine::Input::Pending(), std::nullopt, {}};
    // The swap also empties the list for the next frame.
    frame.background.swap(background);
    const std::pair<int, int> now{engine::Input::ScreenWidth(), engine::Input::ScreenHeight()};
    // screen starts at 0 by 0, so the first real size counts as a change.
    if (now != screen) frame.screen = screen = now;
}

void Recorder::AfterFrame() {
    if (frames++ == 0) {
        // The game reads its saved data in its first frame; a replay starts from the same day.
        if (game::UserDataManager::IsInstance()) {
            const int day = game::UserDataManager::instance()->GetUserData().currentStageNo;
            if (day > 0) header.day = day;
        }
        header.title = game::PauseManager::PlayerAtScreen();
        Write(HeaderLine(header));
    }
    Write(FrameLine(frame));
}

bool Recorder::Finish(const engine::Scene& scene, std::string& error) {
    // Without frames the header is still owed, as the end may not come first.
    if (frames == 0) Write(HeaderLine(header));
    Write(EndLine(frames, Bodies(scene)));
    out.flush();
    if (out) return true;
    error = "--record " + path + ": the recording could not be written whole";
    return false;
}

void Recorder::Write(const std::string& line) {
    // A failed stream stays failed, so Finish can report it.
    if (out) out << line << '\n';
}

} // namespace app
