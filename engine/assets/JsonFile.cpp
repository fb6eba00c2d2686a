#include "engine/assets/JsonFile.h"

#include "engine/assets/Assets.h"

namespace engine {

namespace {

using nlohmann::json;

struct TooDeep {};

// "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without its tag.
std::string WithoutTag(const json::exception& e) {
    std::string why = e.what();
    if (const size_t tag = why.find("] "); why.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
        why = why.substr(tag + 2);
    return why;
}

// Appends the compact text of j while out holds no more than limit characters; each
// level adds a bracket, so the walk goes at most limit levels down.
void AppendShort(const json& j, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    const auto text = [&](const std::string& s) {
        // A string is shown from its head only: a huge one is never copied whole.
        const json head = s.size() > limit ? s.substr(0, limit) : s;
        out += head.dump(-1, ' ', false, json::error_handler_t::replace);
    };
    if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            text(it.key());
            out += ':';
            AppendShort(it.value(), out, limit);
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        for (size_t i = 0; i < j.size() && out.size() <= limit; ++i) {
            if (i > 0) out += ',';
            AppendShort(j[i], out, limit);
        }
        out += ']';
    } else if (j.is_string()) {
        text(j.get_ref<const std::string&>());
    } else {
        out += j.dump();
    }
}

} // namespace

std::optional<json> JsonFile::Parse(std::string_view text, const std::string& file, std::string& error) {
    // The parser itself keeps its own stack; the limit is for everything that reads the tree after it.
    const json::parser_callback_t depthLimit = [](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= MaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), depthLimit);
    } catch (const json::parse_error& e) {
        error = file + ": not JSON: " + WithoutTag(e);
    } catch (const json::exception& e) {
        // A number past the range of a double ("1e400"), which the text itself allows.
        error = file + ": " + WithoutTag(e);
    } catch (const TooDeep&) {
        error = file + ": lists and objects nest deeper than " + std::to_string(MaxDepth) + " levels";
    }
    return std::nullopt;
}

std::optional<json> JsonFile::Read(std::string_view relative, std::string& error) {
    Assets::FileRead read = Assets::ReadFile(relative);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    return Parse(*read.bytes, Assets::FullPath(relative).string(), error);
}

std::string JsonFile::Quote(const json& value, size_t limit) {
    std::string shown;
    AppendShort(value, shown, limit);
    if (shown.size() <= limit) return shown;
    size_t cut = limit > 3 ? limit - 3 : 0;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    return shown.substr(0, cut) + "...";
}

} // namespace engine
