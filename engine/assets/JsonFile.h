#pragma once
// JSON text of the asset folder, parsed with a message that names the file and the
// line and column of the fault.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFile {
public:
    // Arrays and objects nested deeper than this are refused: no asset needs a tenth of
    // it, and the readers that walk a tree would run out of stack long before the parser.
    static constexpr int MaxDepth = 128;

    // file names the text in the message.
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, std::string& error);
    // Reads and parses a file of the asset folder; the message names its full path.
    static std::optional<nlohmann::json> Read(std::string_view relative, std::string& error);

    // The value's compact text for a message, cut to at most limit characters with "..."
    // at the end; only the part shown is ever written out, however big the value.
    static std::string Quote(const nlohmann::json& value, std::size_t limit = 60);
};

} // namespace engine
