#pragma once
// A recorded session as JSON lines: the header, then one line per frame with its delta
// time and the touches fed before it (and the screen's size when it changed), then the
// end, with where every rigid body was after the last frame:
//   {"driftaway":"recording","format":1,"version":"0.1.0+1a2b3c4d5e6f","seed":7,"phone":false,"autoplay":true,"scene":"","day":2}
// ("title":true joins the header of a run a person played; a frame before which the app
// went to the background or came back has "background":[true] or [false], in order.)
//   {"dt":0.016666668,"touches":[{"kind":"mouseDown","x":270.5,"y":480}],"screen":[540,960]}
//   {"end":{"frames":600,"bodies":[["Character",0.5,0,1.25]]}}
// Floats are written so that they read back as the same float.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine {
class Scene;
}

namespace app {

struct RecordingHeader {
    static constexpr int Format = 1;
    std::string version; // the build that recorded it; only that build replays it
    uint32_t seed = 0;
    bool phone = false;
    bool autoplay = false;
    std::string scene;      // --scene, empty for the game's own
    std::optional<int> day; // the saved day the game read at start-up, when it read one
    bool title = false;     // a person played: the title card and the pause button were up
};

struct RecordedFrame {
    float deltaTime = 0.0f;
    std::vector<engine::Input::Event> touches;
    std::optional<std::pair<int, int>> screen; // the drawable size, when it changed before this frame
    std::vector<bool> background;              // the app went to the background (true) or came back, before it
};

struct BodyPosition {
    std::string path;
    engine::Vec3 position;
    bool operator==(const BodyPosition&) const = default;
};

// The JSON line of each kind, without its line break.
std::string HeaderLine(const RecordingHeader& header);
std::string FrameLine(const RecordedFrame& frame);
std::string EndLine(int frames, const std::vector<BodyPosition>& bodies);

// Each parse is false with the reason when the line is not one of its kind; a header's
// version is read even when the rest is not.
bool ParseHeader(const std::string& line, RecordingHeader& header, std::string& error);
bool ParseFrame(const std::string& line, RecordedFrame& frame, std::string& error);
// False, with no error, for a line that is no end line at all.
bool ParseEnd(const std::string& line, int& frames, std::vector<BodyPosition>& bodies, std::string& error);

// The rigid bodies on active objects, in creation order, where they are now.
std::vector<BodyPosition> Bodies(const engine::Scene& scene);

} // namespace app
