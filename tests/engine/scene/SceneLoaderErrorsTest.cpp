/*
 * Feeds broken scene files to the loader and checks two things: that the error leads the reader to
 * the file, object, component and key at fault, and that a failed load leaves no trace. The main
 * test is a table of small JSON texts, each with pieces its message must contain. After each load
 * the scene must hold no object and the journal no handler entry. The remaining tests cover
 * unreadable paths, references across files and a failure inside a build that other objects share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetTestFolder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneLoaderTestTypes.h"

using namespace engine;
using namespace loader_test;

namespace {

class SceneLoaderErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        // The journal comes from the shared test types and outlives a test, so it is emptied
        // before the checks that expect no entry.
        Journal().clear();
    }

    // Declared before engine, so the asset folder is in place when the engine is built and stays
    // until the engine is gone.
    AssetTestFolder folder{AssetTestFolder::Data() / "scenes"};
    Engine engine;
};

struct BadFile {
    const char* name;
    // Does not own its text. Composed texts must therefore live in named strings for as long as
    // the table is used.
    const char* text;
    // Pieces are searched for separately, so the wording between them can change without breaking
    // a case, and their order is not checked.
    std::vector<std::string> message; // each piece must be in the error
};

// A scene whose fault sits inside object A/B when the object wraps it.
std::string InB(const std::string& components) {
    return R"({"objects": [{"name": "A", "children": [{"name": "Ok"}, {"name": "B", "components": )" + components +
           "}]}]}";
}

TEST_F(SceneLoaderErrorsTest, EachKindOfFaultNamesTheFileObjectComponentAndKey) {
    // The first component is valid and the second is not, so the message has to come from the
    // right entry of the list. These strings are locals because the table keeps only pointers to
    // their characters.
    const std::string unknownType = InB(R"([{"type": "Gauge"}, {"type": "Nope"}])");
    const std::string unknownField = InB(R"([{"type": "Gauge", "lvl": 1}])");
    const std::string wrongKind = InB(R"([{"type": "Gauge", "level": "high"}])");
    // The second element is the wrong one, and the expected key is weights[1]: the index counts
    // from zero.
    const std::string wrongElement = InB(R"([{"type": "Everything", "weights": [1, "x"]}])");
    const std::string wrongEnum = InB(R"([{"type": "Everything", "mood": "Windy"}])");
    // Above 2147483647, the largest signed 32-bit value, yet an ordinary number in JSON. The fault
    // is thus found when the field is set, not when the text is parsed.
    const std::string tooBig = InB(R"([{"type": "Everything", "count": 3000000000}])");
    const std::string dangling = InB(R"([{"type": "Everything", "target": "A/Missing"}])");
    // The path leads to an existing object, so the lookup succeeds and the missing component is
    // what must be reported.
    const std::string noComponent = InB(R"([{"type": "Everything", "gauge": "A/Ok"}])");
    const std::string noType = InB(R"([{"level": 1}])");
    const std::string badTemplateField = InB(R"([{"type": "Everything", "spawn": "Broken/BadField"}])");
    const std::string notJsonTemplate = InB(R"([{"type": "Everything", "spawn": "Broken/NotJson"}])");
    const std::string missingTemplate = InB(R"([{"type": "Everything", "spawn": "Parts/Nothing"}])");
    const std::string hugeTemplate = InB(R"([{"type": "Everything", "spawn": "Broken/TooLarge"}])");
    // 200 open lists exceed the limit of 128 levels. The brackets balance, so depth is the only
    // thing wrong with the text's structure.
    const std::string tooDeep =
        InB(R"([{"type": "Everything", "speed": )" + std::string(200, '[') + std::string(200, ']') + "}]");

    // A fault in a template instance has to name both places: the object and key inside the
    // template file, and the scene object that instantiated it. An instance without a name of its
    // own is reported by the last part of its template path, as "A/Nothing" for Parts/Nothing
    // shows. A field that merely names a template is checked as well, so a broken template is
    // found when the scene loads, not when something first spawns it.
    const BadFile cases[] = {
        {"not JSON", R"({"objects": [{"name": "A"})", {"Bad.scene.json: not JSON", "line 1, column"}},
        {"unknown top key", R"({"object": []})", {"Bad.scene.json", "key 'object'", "unknown key"}},
        {"object without a name", R"({"objects": [{"layer": "Water"}]})", {"key 'name'", "needs a name"}},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", {"object 'A', key 'colour'"}},
        {"unknown component type",
         unknownType.c_str(),
         {"Bad.scene.json: object 'A/B', key 'type'", "unknown component type 'Nope'"}},
        {"unknown field",
         unknownField.c_str(),
         {"object 'A/B', component 'Gauge', key 'lvl'", "unknown field", "level"}},
        {"wrong kind", wrongKind.c_str(), {"component 'Gauge', key 'level'", "expected a number", "\"high\""}},
        {"wrong kind in a list", wrongElement.c_str(), {"component 'Everything', key 'weights[1]'", "a number"}},
        {"unknown enumeration value", wrongEnum.c_str(), {"key 'mood'", "unknown value 'Windy'", "Calm, Stormy"}},
        {"number out of range", tooBig.c_str(), {"key 'count'", "32 bits"}},
        {"reference to nothing",
         dangling.c_str(),
         {"object 'A/B', component 'Everything', key 'target'", "reference to nothing", "'A/Missing'"}},
        {"referenced object lacks the component",
         noComponent.c_str(),
         {"key 'gauge'", "'A/Ok' has no component Gauge"}},
        {"component without a type", noType.c_str(), {"object 'A/B', key 'type'", "needs a type"}},
        {"unknown layer",
         R"({"objects": [{"name": "A", "layer": "Lava"}]})",
         {"object 'A', key 'layer'", "unknown layer 'Lava'", "Default, Water, Hidden"}},
        {"unknown tag", R"({"objects": [{"name": "A", "tag": "Enemy"}]})", {"object 'A', key 'tag'", "'Enemy'"}},
        {"short position",
         R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         {"key 'transform.position'", "[x, y, z]"}},
        {"wrong kind of active flag",
         R"({"objects": [{"name": "A", "active": 1}]})",
         {"key 'active'", "true or false"}},
        {"missing template file",
         R"({"objects": [{"name": "A", "children": [{"template": "Parts/Nothing"}]}]})",
         {"object 'A/Nothing', key 'template'", "Templates/Parts/Nothing.json", "cannot read"}},
        {"template outside the asset folder",
         R"({"objects": [{"template": "../../secret"}]})",
         {"key 'template'", "leaves the asset folder"}},
        {"broken template instance",
         R"({"objects": [{"name": "A", "children": [{"template": "Broken/BadField"}]}]})",
         {"BadField.json: object 'Bad/Part', component 'Gauge', key 'level'", "instantiated at",
          "Bad.scene.json: object 'A/BadField', key 'template'"}},
        {"template holding itself", R"({"objects": [{"template": "Broken/Loop"}]})", {"Loop.json", "nest more than"}},
        {"template field naming a broken template",
         badTemplateField.c_str(),
         {"component 'Everything', key 'spawn'", "template 'Broken/BadField'", "object 'Bad/Part'", "key 'level'"}},
        {"template field naming a file that is not JSON",
         notJsonTemplate.c_str(),
         {"key 'spawn'", "NotJson.json: not JSON"}},
        {"number too large for a double",
         R"({"objects": [{"name": "A", "transform": {"position": [1e400, 0, 0]}}]})",
         {"Bad.scene.json", "number overflow parsing '1e400'"}},
        {"template holding a number too large for a double",
         hugeTemplate.c_str(),
         {"key 'spawn'", "template 'Broken/TooLarge'", "TooLarge.json", "number overflow"}},
        {"template instance holding a number too large for a double",
         R"({"objects": [{"template": "Broken/TooLarge"}]})",
         {"key 'template'", "TooLarge.json", "number overflow"}},
        {"lists nested too deep", tooDeep.c_str(), {"Bad.scene.json", "nest deeper than 128 levels"}},
        {"template field naming no file",
         missingTemplate.c_str(),
         {"key 'spawn'", "Parts/Nothing.json", "cannot read"}},
    };
    for (const BadFile& c : cases) {
        // Adds the case name to failures inside the loop, which would otherwise all point at the
        // same lines.
        SCOPED_TRACE(c.name);
        // The last argument is the name the messages use for the text; no such file is read. One
        // engine serves the whole table, so an object left over from one case would also fail the
        // count in the cases after it.
        const SceneLoadResult result = SceneLoader::LoadSceneText(engine.scene(), c.text, "Bad.scene.json");
        // Stops the whole test if a bad text loads, because its objects would spoil the remaining
        // cases.
        ASSERT_FALSE(result);
        for (const std::string& piece : c.message)
            EXPECT_NE(result.error.find(piece), std::string::npos)
                << "'" << piece << "' missing from: " << result.error;
        EXPECT_EQ(engine.scene().ObjectCount(), 0) << "a bad file leaves nothing of itself";
        EXPECT_TRUE(Journal().empty()) << "a handler ran on a bad file";
        EXPECT_TRUE(result.roots.empty());
    }
}

TEST_F(SceneLoaderErrorsTest, AFileThatCannotBeReadIsNamedInFull) {
    const SceneLoadResult result = SceneLoader::LoadScene(engine.scene(), "Scenes/Missing.scene.json");
    ASSERT_FALSE(result);
    // The request is relative to the asset folder, but the message must show the full path, so
    // that a wrong folder is as easy to spot as a wrong name.
    EXPECT_NE(result.error.find((AssetTestFolder::Data() / "scenes" / "Scenes" / "Missing.scene.json").string()),
              std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find("cannot read"), std::string::npos);
    // Followed literally, this path goes up one level and back into the same folder, to the
    // fixture that the loader tests read. It has to be refused for leaving the folder on the way,
    // not because the file is missing.
    EXPECT_FALSE(SceneLoader::LoadScene(engine.scene(), "../scenes/Scenes/Fixture.scene.json"))
        << "a path that leaves the folder";
}

TEST_F(SceneLoaderErrorsTest, PathsReachOnlyTheObjectsOfTheSameFile) {
    // Gives the scene an object with exactly the name the file refers to. A lookup through the
    // whole scene would find it and load the file without complaint.
    engine.scene().CreateObject("Elsewhere");
    const SceneLoadResult result = SceneLoader::LoadSceneText(
        engine.scene(),
        R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": "Elsewhere"}]}]})",
        "Mine.scene.json");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("reference to nothing"), std::string::npos) << result.error;
    // Undoing the failed load removes "A" and must not sweep up what the scene held before.
    EXPECT_EQ(engine.scene().ObjectCount(), 1) << "objects from before stay";
}

TEST_F(SceneLoaderErrorsTest, AFaultInsideAnOuterBuildLeavesTheOtherObjectsOfThatBuild) {
    {
        // While this scope is open, "Before" and the loaded file belong to the same unfinished
        // build. Undoing the load must therefore pick out its own objects and not throw away
        // everything that is pending.
        Scene::BuildScope outer(engine.scene());
        engine.scene().CreateObject("Before").AddComponent<Gauge>();
        // A layer is given by name, so the number 5 makes the load fail after object "A" has been
        // named.
        EXPECT_FALSE(SceneLoader::LoadSceneText(engine.scene(), R"({"objects": [{"name": "A", "layer": 5}]})", "X"));
    }
    EXPECT_EQ(engine.scene().ObjectCount(), 1);
    // Read after the outer scope has closed, since the handlers of "Before" wait for that. The
    // failed load neither triggered them early nor cancelled them.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Gauge Before", "enable Gauge Before"}));
}

} // namespace
