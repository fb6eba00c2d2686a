/*
 * Checks that ProjectSettings.json is parsed, validated and put in force. Parse fills a settings
 * object given by the caller, while Load reads the file of the current asset folder and also sets
 * the clock in Time. AssetTestFolder calls Load in its constructor when the file exists, so the
 * first two tests just look at the result. The rest feed Parse short texts, and the last one also
 * sends a bad file through Load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetTestFolder.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/core/Time.h"
#include "engine/storage/TempDirectory.h"

using namespace engine;

namespace {

TEST(ProjectSettingsFileTest, TheGamesFileNamesItsLayersTagsAndClock) {
    AssetTestFolder folder(DRIFTAWAY_ASSETS_DIR);
    const ProjectSettings& s = ProjectSettings::Current();
    for (const char* layer : {"Default", "UI", "FlowObject", "Character", "Island", "Map", "Ripple"})
        EXPECT_GE(s.NameToLayer(layer), 0) << layer;
    EXPECT_EQ(s.NameToLayer("Default"), 0) << "objects that name no layer are on layer 0";
    for (const char* tag : {"Untagged", "MainCamera", "Walkable", "Player"}) EXPECT_TRUE(s.HasTag(tag)) << tag;
    // A mask has one bit per layer, so a zero AND means that the layer is left out of the query.
    const uint32_t queries = s.DefaultQueryMask();
    EXPECT_EQ(queries & s.GetMask({"Ripple"}), 0u) << "ripples are hidden from ray casts";
    EXPECT_NE(queries & s.GetMask({"FlowObject"}), 0u);
    EXPECT_NE(queries & s.GetMask({"Map"}), 0u);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(Time::targetFrameRate, 60);
}

TEST(ProjectSettingsFileTest, LoadingSetsTheClockAndTheSettingsInForce) {
    AssetTestFolder folder(AssetTestFolder::Data() / "scenes");
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.025f);
    EXPECT_EQ(Time::targetFrameRate, 30);
    EXPECT_EQ(ProjectSettings::Current().layers, (std::vector<std::string>{"Default", "Water", "Hidden"}));
    // Hidden is third in the list, index 2, so its mask is 1 << 2, which is 4.
    EXPECT_EQ(ProjectSettings::Current().hiddenFromQueries, 1u << 2);
}

TEST(ProjectSettingsFileTest, AnyKeyLeftOutKeepsItsDefault) {
    ProjectSettings s;
    std::string error;
    ASSERT_TRUE(ProjectSettingsFile::Parse(R"({"layers": ["Default", "Sea"]})", "P.json", s, error)) << error;
    EXPECT_EQ(s.layers.size(), 2u);
    EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged"}));
    EXPECT_FLOAT_EQ(s.fixedStep, 0.02f);
    EXPECT_EQ(s.hiddenFromQueries, 0u);
}

TEST(ProjectSettingsFileTest, ABadFileNamesTheKeyAndChangesNothing) {
    std::string many = "[";
    // Builds the names L0 to L32, 33 in all, one more than the limit; the first gets no comma
    // before it.
    for (int i = 0; i < 33; ++i) many += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    many += "]";
    struct Case {
        std::string text;
        std::string piece;
    };
    // Each piece is searched for inside the message, so some cases pin down just the key. 1e309 is
    // valid JSON but larger than a double can hold.
    const Case cases[] = {
        {R"({"layers": ["Default"], "colour": 1})", "key 'colour': unknown key"},
        {R"({"layers": )" + many + "}", "key 'layers': at most 32 layers"},
        {R"({"layers": ["Default", "Sea", "Sea"]})", "key 'layers': 'Sea' is listed twice"},
        {R"({"layers": "Default"})", "key 'layers': expected a list of layer names"},
        {R"({"layers": []})", "key 'layers'"},
        {R"({"hiddenFromQueries": ["Ripple"]})", "key 'hiddenFromQueries': unknown layer 'Ripple'"},
        {R"({"tags": ["Player"]})", "key 'tags': needs \"Untagged\""},
        {R"({"fixedStep": 0})", "key 'fixedStep'"},
        {R"({"fixedStep": "fast"})", "key 'fixedStep': expected a number"},
        {R"({"targetFrameRate": 0})", "key 'targetFrameRate'"},
        {R"({"targetFrameRate": 59.5})", "key 'targetFrameRate': expected a whole number"},
        {R"({"layers": [)", "P.json: not JSON"},
        {R"({"fixedStep": 1e309})", "P.json: number overflow parsing '1e309'"},
        {R"([])", "expected an object of settings"},
    };
    for (const Case& c : cases) {
        ProjectSettings s;
        // A marker that must survive the failed parse. The first case shows why: its layers are
        // valid and the bad key comes after them, so writing settings key by key would lose the
        // marker.
        s.layers = {"Kept"};
        std::string error;
        EXPECT_FALSE(ProjectSettingsFile::Parse(c.text, "P.json", s, error)) << c.text;
        EXPECT_NE(error.find(c.piece), std::string::npos) << "'" << c.piece << "' missing from: " << error;
        // rfind with position 0 can match just at the start, so this asks that the message begin
        // with the file name.
        EXPECT_EQ(error.rfind("P.json", 0), 0u) << error;
        EXPECT_EQ(s.layers, (std::vector<std::string>{"Kept"})) << c.text;
    }

    TempDirectory dir;
    // Made while the directory has no settings file, so its constructor skips loading. Written
    // earlier, the bad file would fail the check in that constructor.
    AssetTestFolder folder(dir.Path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir.Path() / "ProjectSettings.json") << R"({"fixedStep": -1})";
    const float step = Time::fixedDeltaTime;
    const ProjectSettings before = ProjectSettings::Current();
    std::string error;
    EXPECT_FALSE(ProjectSettingsFile::Load(error));
    EXPECT_NE(error.find((dir.Path() / "ProjectSettings.json").string()), std::string::npos) << error;
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, step);
    EXPECT_EQ(ProjectSettings::Current().layers, before.layers);
}

} // namespace
