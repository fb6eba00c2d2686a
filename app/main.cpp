/*
 * Parses the options, sets up the game and hands the engine over to the frame loop, whose result
 * becomes the exit status. Bad options end with 2, a failed setup with 1, and help with 0 before
 * an engine exists.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "driftaway: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::HelpText(), stdout);
        return 0;
    }
    auto engine = std::make_unique<engine::Engine>();
    if (!app::SetUpGame(*engine, options, error)) {
        std::fprintf(stderr, "driftaway: %s\n", error.c_str());
        return 1;
    }
    return app::RunFrames(std::move(engine), options);
}
