#pragma once
// Small UI trees built in code for the UI tests, on a screen of a set size.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace uitest {

using namespace engine;

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 100.0f};
};

inline UIRect& AddRect(Scene& scene, const std::string& name, Transform& parent, const RectSpec& layout) {
    SceneObject& object = scene.CreateObject(name, &parent);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
    return rect;
}

inline Image& AddImage(Scene& scene, const std::string& name, Transform& parent, const RectSpec& layout,
                       Color color = {}) {
    UIRect& rect = AddRect(scene, name, parent, layout);
    Image& image = rect.sceneObject().AddComponent<Image>();
    image.color = color;
    return image;
}

// A canvas without a camera, laid out for 540 x 960 and matched on the width.
inline Canvas& AddCanvas(Scene& scene, const std::string& name = "Canvas") {
    Canvas& canvas = scene.CreateObject(name).AddComponent<Canvas>();
    canvas.referenceResolution = {540.0f, 960.0f};
    canvas.matchWidthOrHeight = 0.0f;
    return canvas;
}

// Restores the default screen and clears input around each test.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(540, 960);
    }
    void TearDown() override {
        Input::Reset();
        Input::SetScreenSize(540, 960);
    }
    void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.width, expected.width, tolerance);
        EXPECT_NEAR(actual.height, expected.height, tolerance);
    }
    Engine engine;
    Scene& scene = engine.scene();
};

} // namespace uitest
