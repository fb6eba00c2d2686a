#pragma once
// Prepares a run of the game before its first frame: the asset folder (--assets), the
// phone-like start-up (--phone), the component types, the project settings and the
// main scene.
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// The scene every run starts with, under the asset folder.
inline constexpr const char* MainScene = "Scenes/Main.scene.json";

// False with a message that names the bad file and key; nothing of the scene stays then.
bool SetUpGame(engine::Engine& engine, const Options& options, std::string& error);

} // namespace app
