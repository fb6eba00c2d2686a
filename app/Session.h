#pragma once
// The --record and --replay of one run, around each frame of the frame loop. Without
// either it passes every frame through untouched.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Replayer.h"

namespace engine {
class Scene;
}

namespace app {

class Session {
public:
    // Before the game is set up: reads and checks the --replay recording and starts the
    // run as it did (seed, start-up order, autoplay, scene, saved day), or opens the --record
    // file. False with the message.
    bool Open(Options& options, std::string& error);

    // The delta time to run the next frame with: in a replay the recorded one, whose
    // touches then take the place of those fed.
    float BeforeFrame(float deltaTime);
    // The app goes to the background or comes back, between frames; toGame passes it on
    // to the game. A replay keeps it from the game and plays the recorded ones in its place.
    void Background(bool away, const std::function<void(bool)>& toGame);
    // In a replay, what went to the game before the frame BeforeFrame just gave.
    std::vector<bool> ReplayedBackground() const;
    void AfterFrame();
    // True once a replay has played its last frame.
    bool Ended() const { return replayer && replayer->Ended(); }

    // After the run, with its exit status: writes the recording's end, or checks that
    // a whole replay ended where its recording did. The exit status to give: 1, with a
    // message on standard error, when either went wrong.
    int Finish(const engine::Scene& scene, int status);

private:
    std::string replayPath;
    std::optional<Recorder> recorder;
    std::optional<Replayer> replayer;
};

} // namespace app
