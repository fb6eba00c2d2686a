#pragma once
// JSON text of the asset folder, parsed with a message that names the file and the
// line and column of the fault.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFile {
public:
    // file names the text in the message.
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, std::string& error);
    // Reads and parses a file of the asset folder; the message names its full path.
    static std::optional<nlohmann::json> Read(std::string_view relative, std::string& error);
};

} // namespace engine
