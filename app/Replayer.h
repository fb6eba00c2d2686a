#pragma once
// Plays the recording of --replay back in place of real input (see Recording.h).
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "app/Recording.h"

namespace engine {
class Scene;
}

namespace app {

class Replayer {
public:
    // Reads and checks the whole recording before anything plays. False with the
    // reason when it is not one this build can play: another build's, truncated, or
    // no recording at all.
    bool Load(const std::string& path, std::string& error);
    // The same, from a stream; the reason then starts with the line.
    bool Read(std::istream& in, std::string& error);
    // The touches one frame may hold at once, fingers kept down before it included: as
    // many as a screen carries. A frame with more is refused.
    static constexpr int MaxTouches = 64;
    const RecordingHeader& Header() const { return header; }
    int FrameCount() const { return static_cast<int>(frames.size()); }

    // The next frame's delta time. Its recorded touches and screen size take the place
    // of whatever was fed (the window's, the autoplay's).
    float BeforeFrame();
    // The recorded trips to the background before the frame BeforeFrame just gave.
    const std::vector<bool>& Background() const { return frames[next - 1].background; }
    bool Ended() const { return next >= frames.size(); }
    // After the last frame: whether every body ended where it was recorded; false with
    // the first difference.
    bool Check(const engine::Scene& scene, std::string& difference) const;

private:
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    std::vector<BodyPosition> bodies;
    std::pair<int, int> screen{0, 0};
    std::size_t next = 0;
};

} // namespace app
