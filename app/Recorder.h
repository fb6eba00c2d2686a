#pragma once
// Writes the recording of --record as the frames run (see Recording.h).
#include <fstream>
#include <string>

#include "app/Recording.h"

namespace engine {
class Scene;
}

namespace app {

class Recorder {
public:
    // False with the reason when the file cannot be written.
    bool Open(const std::string& path, RecordingHeader header, std::string& error);
    // Before each frame: its delta time and what was fed for it.
    void BeforeFrame(float deltaTime);
    // The app went to the background or came back; kept with the next frame.
    void Background(bool away) { background.push_back(away); }
    // After each frame. The header goes first, once the first frame has read the saved day.
    void AfterFrame();
    // The end, with where the bodies are. False with the reason when the recording
    // could not be written whole.
    bool Finish(const engine::Scene& scene, std::string& error);

private:
    void Write(const std::string& line);

    std::string path;
    std::ofstream out;
    RecordingHeader header;
    RecordedFrame frame;
    std::pair<int, int> screen{0, 0};
    std::vector<bool> background; // since the last frame
    int frames = 0;
};

} // namespace app
