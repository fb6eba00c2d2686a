/*
 * Scene-file fields given as JSON are read into live UI components through the type table, and the
 * resulting members are compared with the values written. The fixture registers the component
 * types and fills a load context with the file name and an object look-up; its reading helper then
 * adds the component and key to that context as it goes. One test carries a canvas, rectangle,
 * image, text and button through this path, checking the layout that follows from the values as
 * well as the values. The other makes a read throw and looks for the context in the message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "UITestScene.h"
#include "engine/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;
using nlohmann::json;

namespace {

// Reads scene-file fields into a component the way the scene loader does.
class UIFieldsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterEngineComponents();
        context.where.file = "Test.scene.json";
        // The look-up captures the fixture, which owns both the context and the scene, so it
        // cannot outlive either.
        context.findObject = [this](std::string_view path) { return scene.Find(path); };
    }
    // The place is written into the context before each read, so a read that throws leaves by way
    // of this method with the current component and key already recorded. Keys arrive in sorted
    // order, not as written, because nlohmann's default object is a sorted map: anchorMax comes
    // before anchorMin. Deferred work waits until the last field is in. The assertions here leave
    // only this method, not the test that called it.
    void Read(Component& component, const json& fields) {
        const TypeInfo* type = TypeRegistry::Get().FindFor(component);
        ASSERT_NE(type, nullptr);
        context.where.component = type->name;
        for (const auto& [key, value] : fields.items()) {
            const FieldInfo* field = type->FindField(key);
            ASSERT_NE(field, nullptr) << type->name << " has no field " << key;
            context.where.key = key;
            field->read(component, value, context);
        }
        context.RunDeferred();
    }
    LoadContext context;
};

} // namespace

TEST_F(UIFieldsTest, EveryWidgetReadsItsSceneFields) {
    SceneObject& eye = scene.CreateObject("UICamera");
    Camera& camera = eye.AddComponent<Camera>();
    Canvas& canvas = AddCanvas(scene);
    // The camera is named by its object, so that object has to exist before this read. With Expand
    // the smaller ratio counts: 540 / 1080 and 960 / 1920 both give 0.5.
    Read(canvas, json::parse(R"({"camera": "UICamera", "planeDistance": 50, "scaleMode": "ScaleWithScreenSize",
        "referenceResolution": [1080, 1920], "matchMode": "Expand", "matchWidthOrHeight": 1, "sortingOrder": 3})"));
    EXPECT_EQ(canvas.GetCamera(), &camera);
    EXPECT_EQ(canvas.planeDistance, 50.0f);
    EXPECT_EQ(canvas.matchMode, Canvas::MatchMode::Expand);
    EXPECT_EQ(canvas.sortingOrder, 3);
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-5f);

    SceneObject& item = scene.CreateObject("Item", &canvas.transform());
    UIRect& rect = item.AddComponent<UIRect>();
    // Stretched across the top: the width is 1080 - 40 = 1040, centred, so x starts at 20. The top
    // edge is 20 below 1920, and the height of 80 puts the bottom at 1820.
    Read(rect, json::parse(R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -20], "sizeDelta": [-40, 80]})"));
    // The default 540 x 960 screen is 1080 x 1920 canvas units here.
    ExpectRect(rect.CanvasRect(), {20, 1920 - 20 - 80, 1040, 80});

    Image& image = item.AddComponent<Image>();
    Read(image, json::parse(R"({"color": "#ff000080", "raycastTarget": false, "imageType": "Filled",
        "fillMethod": "Horizontal", "fillOrigin": 1, "fillClockwise": false, "fillAmount": 0.25})"));
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_EQ(image.color, (Color{1.0f, 0.0f, 0.0f, 128 / 255.0f}));
    EXPECT_FALSE(image.raycastTarget);
    EXPECT_EQ(image.type, Image::Type::Filled);
    EXPECT_EQ(image.fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(image.fillOrigin, 1);
    EXPECT_FALSE(image.fillClockwise);
    EXPECT_EQ(image.fillAmount, 0.25f);

    Text& text = scene.CreateObject("Label", &canvas.transform()).AddComponent<Text>();
    Read(text, json::parse(R"({"text": "DAY 3", "font": "Fonts/DejaVuSans", "fontSize": 40,
        "alignment": "MiddleCenter", "wrap": false, "lineSpacing": 1.5, "color": [0, 0, 0, 1]})"));
    EXPECT_EQ(text.GetText(), "DAY 3");
    EXPECT_EQ(text.fontSize, 40.0f);
    EXPECT_EQ(text.alignment, Text::Alignment::MiddleCenter);
    EXPECT_FALSE(text.wrap);
    EXPECT_EQ(text.lineSpacing, 1.5f);

    Button& button = item.AddComponent<Button>();
    Read(button, json::parse(R"({"interactable": false})"));
    EXPECT_FALSE(button.interactable);
}

TEST_F(UIFieldsTest, ABadValueNamesTheFileComponentAndKey) {
    Text& text = AddRect(scene, "Label", AddCanvas(scene).transform(), {}).sceneObject().AddComponent<Text>();
    try {
        Read(text, json::parse(R"({"alignment": "Middle"})"));
        // Reached only if the read did not throw. FAIL records the failure and returns, so the
        // handler below sees load errors alone.
        FAIL() << "no error";
    } catch (const LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Test.scene.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Text"), std::string::npos) << message;
        EXPECT_NE(message.find("alignment"), std::string::npos) << message;
        EXPECT_NE(message.find("MiddleCenter"), std::string::npos) << "the known names are listed: " << message;
    }
}
