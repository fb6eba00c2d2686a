#pragma once
// What the fuzz targets share. Each target is one function fed arbitrary bytes:
// libFuzzer calls it under scripts/fuzz, and the replay driver feeds it the committed
// corpus and reproducers under scripts/test.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Once per process: the engine's and the game's component types registered, the shipped
// asset folder in force with its project settings.
void SetUpGame();

// A folder that shows the shipped assets through links, with a Templates/Fuzz folder of
// its own for the target to write into; made once per process.
const std::filesystem::path& MirroredAssets();

} // namespace fuzz
