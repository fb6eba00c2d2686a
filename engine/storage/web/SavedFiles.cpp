#include "engine/storage/SavedFiles.h"

#include <emscripten.h>

namespace engine::SavedFiles {

// A program without the page's saved folder (the tests under node) keeps its files in memory.
void Persist() { EM_ASM(if (Module['persistSavedFiles']) Module['persistSavedFiles']();); }

} // namespace engine::SavedFiles
