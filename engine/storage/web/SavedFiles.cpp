#include "engine/storage/SavedFiles.h"

#include <emscripten.h>

namespace engine::SavedFiles {

void Persist() { EM_ASM(Module['persistSavedFiles']();); }

} // namespace engine::SavedFiles
