#include "engine/assets/JsonFile.h"

#include "engine/assets/Assets.h"

namespace engine {

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, const std::string& file, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without its tag.
        std::string why = e.what();
        if (const size_t tag = why.find("] "); why.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            why = why.substr(tag + 2);
        error = file + ": not JSON: " + why;
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JsonFile::Read(std::string_view relative, std::string& error) {
    Assets::FileRead read = Assets::ReadFile(relative);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    return Parse(*read.bytes, Assets::FullPath(relative).string(), error);
}

} // namespace engine
