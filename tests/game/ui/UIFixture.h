/*
 * Builds scene text from small JSON pieces and loads it through the engine's own loader. The free
 * functions return objects that nest into one another, and UIFixture::Load puts them under the
 * canvas or beside it. Parts refer to each other by full path, so names and nesting must agree
 * with the path strings, and Panel and SpeechBubble must be direct children of the canvas. A
 * derived fixture calls UIFixture::SetUp first and Load after it; Get and Active then look objects
 * up by the same paths.
 */
#pragma once
// A small UI scene read from JSON, as the shipped scene writes it: a main camera, a UI
// camera with its canvas, and whichever UI parts a test asks for, on a 540 x 960 screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/Input.h"
#include "engine/scene/SceneLoader.h"
#include "tests/game/world/SeaFixture.h"

namespace uifixture {

using nlohmann::json;

// Children and the active flag are written just when they differ from the default, so a plain
// object leaves them to the loader.
inline json Object(const std::string& name, json components, json children = json::array(), bool active = true) {
    json o = {{"name", name}, {"layer", "UI"}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    if (!active) o["active"] = false;
    return o;
}

inline json Rect(float x = 0.0f, float y = 0.0f, float w = 80.0f, float h = 80.0f) {
    return {{"type", "UIRect"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

// A panel of `slots` slots, 100 canvas units apart, under "Canvas/Panel".
inline json Panel(int slots) {
    json children = json::array({Object("DayCount", {Rect(), {{"type", "Text"}}})});
    json items = json::array();
    for (int i = 0; i < slots; ++i) {
        const std::string name = "Slot" + std::to_string(i), path = "Canvas/Panel/" + name;
        // The order of this list is the slot order: index i of the panel is "Slot" + i.
        items.push_back(path);
        // The x offset is 100 * i - 200, so slots 0, 2 and 4 lie at -200, 0 and 200 and five slots
        // are centred. The parts named by path here are the children built below, and both must be
        // renamed together.
        children.push_back(
            Object(name,
                   {Rect(100.0f * i - 200.0f, 300.0f),
                    {{"type", "UI_DayProgressItem"},
                     {"progressImage", path + "/Icon"},
                     {"progressText", path + "/Count/Text"},
                     {"progressNext", path + "/Line"},
                     {"textObject", path + "/Count"},
                     {"checkObject", path + "/Check"}}},
                   {Object("Icon", {Rect(), {{"type", "Image"}}}), Object("Line", {Rect(50, 0, 20, 8)}),
                    Object("Check", {Rect()}),
                    Object("Count",
                           {Rect(30, -30, 30, 30),
                            {{"type", "Animation"}, {"clip", "UI/CountPop"}, {"playAutomatically", false}}},
                           {Object("Text", {Rect(), {{"type", "Text"}}})})}));
    }
    return Object(
        "Panel",
        {Rect(0, 0, 540, 200), {{"type", "UI_DayProgress"}, {"dayCount", "Canvas/Panel/DayCount"}, {"items", items}}},
        children);
}

// A speech bubble over "Castaway" under "Canvas/SpeechBubble": contents Help to Sad under
// its "Bubble", whose scale tween pops it in.
inline json SpeechBubble() {
    // Paths and contents grow in the same loop and so share one order, that of the SpeechType
    // values from 1 to 6. The contents start inactive, so no speech shows until one is set.
    json speechs = json::array(), contents = json::array();
    for (const char* name : {"Help", "Lifesaver", "Log", "XD", "Laugh", "Sad"}) {
        speechs.push_back(std::string("Canvas/SpeechBubble/Bubble/") + name);
        contents.push_back(Object(name, {Rect()}, json::array(), false));
    }
    // The outer rect has no size, so its screen rect is a single point, the place being tracked.
    // The target "Castaway" is no part of this piece and has to be passed to Load among the other
    // objects.
    return Object("SpeechBubble",
                  {Rect(0, 0, 0, 0),
                   {{"type", "UI_Tracking"}, {"canvas", "Canvas"}},
                   {{"type", "UI_SpeechBubble"},
                    {"target", "Castaway"},
                    {"speechs", speechs},
                    {"speechBubble", "Canvas/SpeechBubble/Bubble"}}},
                  {Object("Bubble",
                          {Rect(0, 100),
                           {{"type", "TweenScale"},
                            {"target", "Canvas/SpeechBubble/Bubble"},
                            {"playTime", 0.25},
                            {"startScale", {0.2, 0.2, 1}}}},
                          contents)});
}

inline json Castaway() { return {{"name", "Castaway"}, {"transform", {{"position", {0, 0, 5}}}}}; }

class UIFixture : public SeaFixture {
protected:
    void SetUp() override {
        SeaFixture::SetUp();
        // Input is static and outlives the fixture, so it is reset before a test as well as after
        // it; otherwise a finger left down could reach the next one.
        engine::Input::Reset();
        engine::Input::SetScreenSize(540, 960);
    }
    void TearDown() override { engine::Input::Reset(); }

    // Loads the cameras, a canvas holding canvasChildren, and the other objects.
    void Load(json canvasChildren, json objects = json::array()) {
        // The main camera stands 10 up and 10 back with a pitch of 45 degrees, so it looks at the
        // world origin. The canvas hangs 10 units before the UI camera, far below the sea at y =
        // -500.
        json scene = {{"objects",
                       {{{"name", "Main Camera"},
                         {"tag", "MainCamera"},
                         {"transform", {{"position", {0, 10, -10}}, {"rotation", {45, 0, 0}}}},
                         {"components", {{{"type", "Camera"}}}}},
                        {{"name", "UI Camera"},
                         {"layer", "UI"},
                         {"transform", {{"position", {0, -500, 0}}}},
                         {"components",
                          {{{"type", "Camera"}, {"projection", "Orthographic"}, {"clearColor", false}, {"depth", 1}}}}},
                        {{"name", "Canvas"},
                         {"layer", "UI"},
                         {"components", {{{"type", "Canvas"}, {"camera", "UI Camera"}, {"planeDistance", 10}}}},
                         {"children", std::move(canvasChildren)}}}}};
        for (json& o : objects) scene["objects"].push_back(std::move(o));
        // The local JSON hides the member of the same name, hence this->scene for the engine's
        // scene.
        const engine::SceneLoadResult result =
            engine::SceneLoader::LoadSceneText(this->scene, scene.dump(), "UITest.scene.json");
        // A failed ASSERT leaves this function but not the caller, so the test goes on with
        // whatever was loaded.
        ASSERT_TRUE(result) << result.error;
    }
    // ASSERT cannot be used in a function that returns a value. A missing object is therefore
    // noted with its path, and the throw ends the test, since there is no component to refer to.
    template <class T> T& Get(const std::string& path) {
        engine::SceneObject* object = scene.Find(path);
        EXPECT_TRUE(object) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) throw std::runtime_error("no such component at " + path);
        return *component;
    }
    // A missing object counts as inactive, so a mistyped path also satisfies an EXPECT_FALSE.
    bool Active(const std::string& path) {
        engine::SceneObject* object = scene.Find(path);
        return object && object->ActiveSelf();
    }
};

} // namespace uifixture
