// A --replay recording as the replayer reads it, then its touches fed to Input frame by
// frame as a replay feeds them. "@version@" in the bytes stands for this build's
// version, so that the seeds (real recordings) get past the header whatever the build.
// What is read is written so that it reads back the same.
#include "FuzzSupport.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Recording.h"
#include "app/Replayer.h"
#include "app/Version.h"
#include "engine/platform/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(fuzz::Text(data, size));
    const std::string stand = "@version@";
    for (std::size_t at = text.find(stand); at != std::string::npos; at = text.find(stand, at))
        text.replace(at, stand.size(), app::BuildVersion());
    std::istringstream in(text);
    app::Replayer replayer;
    std::string error;
    if (!replayer.Read(in, error)) return 0;

    app::RecordingHeader again;
    if (!app::ParseHeader(app::HeaderLine(replayer.Header()), again, error) ||
        app::HeaderLine(again) != app::HeaderLine(replayer.Header()))
        std::abort();
    engine::Input::Reset();
    while (!replayer.Ended()) {
        replayer.BeforeFrame();
        // The touches and trips to the background as the replay put them, written and read back.
        app::RecordedFrame frame{0.0f, engine::Input::Pending(), std::nullopt, replayer.Background()};
        app::RecordedFrame read;
        if (!app::ParseFrame(app::FrameLine(frame), read, error) || app::FrameLine(read) != app::FrameLine(frame))
            std::abort();
        engine::Input::BeginFrame();
        if (engine::Input::TouchCount() > app::Replayer::MaxTouches) std::abort();
    }
    engine::Input::Reset();
    return 0;
}
