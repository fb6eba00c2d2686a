/*
 * Turns the settings JSON into a ProjectSettings and puts it in force. Load reads the file, Parse
 * fills and checks a fresh object, and Apply publishes it, so a fault at any key leaves the old
 * settings untouched. Read takes the keys in two steps: plain values first, then the masks that
 * refer to layers by name. A failed check leaves Read as a LoadError, which Parse turns into the
 * message.
 */
#include "engine/assets/ProjectSettingsFile.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace {

using nlohmann::json;

// A list of distinct, non-empty names.
std::vector<std::string> Names(const json& j, LoadContext& c, const char* what) {
    if (!j.is_array()) detail::WrongKind(c, (std::string("a list of ") + what).c_str(), j);
    std::vector<std::string> names;
    for (const json& name : j) {
        if (!name.is_string() || name.get<std::string>().empty()) detail::WrongKind(c, "a name", name);
        const std::string text = name.get<std::string>();
        // A layer's number is its position and lookups stop at the first match, so a second layer
        // of the same name could never be reached.
        if (std::find(names.begin(), names.end(), text) != names.end()) c.Fail("'" + text + "' is listed twice");
        names.push_back(text);
    }
    return names;
}

void Read(const json& root, ProjectSettings& s, LoadContext& c) {
    if (!root.is_object()) detail::WrongKind(c, "an object of settings", root);
    for (const auto& [key, value] : root.items()) {
        // Set before the value is read, so that a failure names the key it came from.
        c.where.key = key;
        if (key == "layers") {
            s.layers = Names(value, c, "layer names");
            if (s.layers.empty()) c.Fail("needs at least the layer of objects that name none");
            // Layer sets are 32-bit masks with one bit per layer; a higher position would have no
            // bit.
            if (s.layers.size() > 32) c.Fail("at most 32 layers, not " + std::to_string(s.layers.size()));
        } else if (key == "tags") {
            s.tags = Names(value, c, "tag names");
        } else if (key == "fixedStep") {
            const float step = detail::ReadFloat(value, c);
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too.
            if (!(step > 0.0f && step <= 1.0f)) c.Fail("the fixed step is seconds above 0 and at most 1");
            s.fixedStep = step;
        } else if (key == "targetFrameRate") {
            FieldCodec<int>::Read(s.targetFrameRate, value, c);
            if (s.targetFrameRate < 1) c.Fail("the frame-rate target is frames per second, at least 1");
        } else if (key != "hiddenFromQueries" && key != "layerMeets") {
            // The two mask keys pass through without being read here, since "layers" may still be
            // to come.
            c.Fail("unknown key (layers, tags, hiddenFromQueries, layerMeets, fixedStep, targetFrameRate)");
        }
    }
    // After the layers, whatever the order of the keys.
    s.hiddenFromQueries = 0;
    if (root.contains("hiddenFromQueries")) {
        c.where.key = "hiddenFromQueries";
        const json& hidden = root["hiddenFromQueries"];
        for (const std::string& name : Names(hidden, c, "layer names")) {
            const auto it = std::find(s.layers.begin(), s.layers.end(), name);
            if (it == s.layers.end()) c.Fail("unknown layer '" + name + "'");
            // The bit is the layer's position: with layers Default, UI, Map, the name "Map" sets 1
            // << 2 = 4.
            s.hiddenFromQueries |= 1u << (it - s.layers.begin());
        }
    }
    // {"Map": ["Character"]}: the layer meets only those listed, both ways.
    if (root.contains("layerMeets")) {
        c.where.key = "layerMeets";
        const json& meets = root["layerMeets"];
        if (!meets.is_object()) detail::WrongKind(c, "an object of layer name: [layer names]", meets);
        auto layerOf = [&](const std::string& name) {
            const auto it = std::find(s.layers.begin(), s.layers.end(), name);
            if (it == s.layers.end()) c.Fail("unknown layer '" + name + "'");
            return static_cast<int>(it - s.layers.begin());
        };
        // Entries only clear bits, on both sides of a pair, so a later entry cannot restore what
        // an earlier one removed. With layers Default, Map, Character, the entry {"Map":
        // ["Character"]} has a = 1 and mask = 4: Map loses Default and also itself, and both lose
        // Map. If Character has an entry too, it must list Map or the pair is cleared after all.
        for (const auto& [name, others] : meets.items()) {
            c.where.key = "layerMeets." + name;
            const int a = layerOf(name);
            uint32_t mask = 0;
            for (const std::string& other : Names(others, c, "layer names")) mask |= 1u << layerOf(other);
            // Goes over all 32 bits, not just the named layers, so the table stays symmetric
            // throughout.
            for (int b = 0; b < 32; ++b) {
                const bool meet = (mask >> b) & 1u;
                if (!meet) {
                    s.layerMeets[a] &= ~(1u << b);
                    s.layerMeets[b] &= ~(1u << a);
                }
            }
        }
    }
    // Checked last, on the final list, whether it came from the file or from the defaults.
    if (!s.HasTag("Untagged")) {
        c.where.key = "tags";
        c.Fail("needs \"Untagged\", the tag of objects that name none");
    }
}

} // namespace

bool ProjectSettingsFile::Parse(std::string_view text, const std::string& file, ProjectSettings& out,
                                std::string& error) {
    std::optional<json> root = JsonFile::Parse(text, file, error);
    if (!root) return false;
    // Filled apart from out, which is assigned only after every check has passed.
    ProjectSettings settings;
    LoadContext context;
    context.where.file = file;
    try {
        Read(*root, settings, context);
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
    out = std::move(settings);
    return true;
}

bool ProjectSettingsFile::Load(std::string& error) {
    Assets::FileRead read = Assets::ReadFile(Path);
    if (!read) {
        error = read.error;
        return false;
    }
    ProjectSettings settings;
    if (!Parse(*read.bytes, Assets::FullPath(Path).string(), settings, error)) return false;
    Apply(settings);
    return true;
}

// The clock holds its own copies of these two values; setting Current() alone would leave it
// running on the old ones.
void ProjectSettingsFile::Apply(const ProjectSettings& settings) {
    ProjectSettings::Current() = settings;
    Time::fixedDeltaTime = settings.fixedStep;
    Time::targetFrameRate = settings.targetFrameRate;
}

} // namespace engine
