/*
 * Screen points, fingers and the mouse are tested against a small canvas to see which graphic, if
 * one, lies under them. The fixture holds one canvas with a centred panel, and the tests switch
 * parts off, add overlapping graphics or change the screen size before asking again. Direct
 * queries take a scene and a point and need no frame; the pointer queries work from injected
 * input, so a frame has to run between the injection and the question.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UITestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace uitest;

namespace {

// The members are public because the case functions below reach them through a UIHitTest reference
// from inside a derived test class, where protected access would be refused.
class UIHitTest : public UITest {
public:
    // Declared before the panel, which needs it as its parent, since members are built in this
    // order. Both are built before SetUp sets the screen size.
    Canvas& canvas = AddCanvas(scene);
    // 200 x 100 around the screen's centre (270, 480).
    Image& panel =
        AddImage(scene, "Panel", canvas.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
};

} // namespace

TEST_F(UIHitTest, FindsRaycastTargetsOfActiveObjectsOnly) {
    struct Case {
        const char* name;
        std::function<void(UIHitTest&)> change;
        Vec2 point;
        bool hit;
    };
    // The panel covers x 170 to 370 and y 430 to 530, so (369, 431) lies one pixel inside two
    // edges and (371, 480) one pixel past the right one.
    const Case cases[] = {
        {"inside", [](UIHitTest&) {}, {270, 480}, true},
        {"near the edge inside", [](UIHitTest&) {}, {369, 431}, true},
        {"outside", [](UIHitTest&) {}, {371, 480}, false},
        {"raycast target off", [](UIHitTest& t) { t.panel.raycastTarget = false; }, {270, 480}, false},
        {"object inactive", [](UIHitTest& t) { t.panel.sceneObject().SetActive(false); }, {270, 480}, false},
        {"graphic disabled", [](UIHitTest& t) { t.panel.SetEnabled(false); }, {270, 480}, false},
        {"canvas inactive", [](UIHitTest& t) { t.canvas.sceneObject().SetActive(false); }, {270, 480}, false},
        {"canvas disabled", [](UIHitTest& t) { t.canvas.SetEnabled(false); }, {270, 480}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one panel and canvas, so all the switches go back on first; otherwise a
        // case that turns something off would decide the result of those after it.
        panel.raycastTarget = true;
        panel.sceneObject().SetActive(true);
        panel.SetEnabled(true);
        canvas.sceneObject().SetActive(true);
        canvas.SetEnabled(true);
        c.change(*this);
        EXPECT_EQ(UI::IsScreenPointOverUI(scene, c.point), c.hit);
        EXPECT_EQ(UI::Raycast(scene, c.point), c.hit ? &panel : nullptr);
    }
}

TEST_F(UIHitTest, WhatIsDrawnLastIsFoundFirst) {
    Image& child =
        AddImage(scene, "Child", panel.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    Image& sibling =
        AddImage(scene, "Sibling", canvas.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    // The draw order is panel, its child, then the later sibling, and the list runs the other way
    // round.
    const std::vector<Graphic*> all = UI::RaycastAll(scene, {270, 480});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &sibling);
    EXPECT_EQ(all[1], &child);
    EXPECT_EQ(all[2], &panel);
    // The sibling covers x 260 to 280 and the child 245 to 295, so 290 meets only the child and
    // the panel.
    EXPECT_EQ(UI::Raycast(scene, {290, 480}), &child) << "the sibling does not reach that far";

    sibling.transform().SetSiblingIndex(0);
    EXPECT_EQ(UI::Raycast(scene, {270, 480}), &child) << "moved first, the sibling is drawn under the panel";

    // The cover stretches over the whole second canvas. While the sorting orders are equal, the
    // canvas added later is on top.
    Canvas& popup = AddCanvas(scene, "Popup");
    Image& cover = AddImage(scene, "Cover", popup.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    EXPECT_EQ(UI::Raycast(scene, {270, 480}), &cover);
    popup.sortingOrder = -1;
    EXPECT_EQ(UI::Raycast(scene, {270, 480}), &child) << "a lower sorting order draws the canvas first";
}

TEST_F(UIHitTest, TextIsATargetToo) {
    Text& label = AddRect(scene, "Label", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 30}})
                      .sceneObject()
                      .AddComponent<Text>();
    label.text = "Go";
    EXPECT_EQ(UI::Raycast(scene, {20, 20}), &label);
    label.raycastTarget = false;
    EXPECT_EQ(UI::Raycast(scene, {20, 20}), nullptr);
}

TEST_F(UIHitTest, IsPointerOverUIAsksAboutTheFingerGiven) {
    Input::InjectFingerDown(501, {270, 480}); // on the panel
    Input::InjectFingerDown(502, {20, 20});   // on the water
    engine.Frame(Engine::HeadlessFrame);
    ASSERT_EQ(Input::TouchCount(), 2);
    // The ids are taken from the touches, not assumed to equal the injected 501 and 502.
    const int onPanel = Input::GetTouch(0).fingerId, onWater = Input::GetTouch(1).fingerId;
    EXPECT_TRUE(UI::IsPointerOverUI(onPanel));
    EXPECT_FALSE(UI::IsPointerOverUI(onWater));
    // For ids that are not negative this sum equals neither of them: 0 and 1 would give 8.
    EXPECT_FALSE(UI::IsPointerOverUI(onWater + onPanel + 7)) << "no such finger";

    // A finger that slides off the panel is no longer over it.
    Input::InjectFingerMove(501, {20, 900});
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_FALSE(UI::IsPointerOverUI(onPanel));
}

TEST_F(UIHitTest, IsPointerOverUIWithoutAFingerAsksAboutTheMouse) {
    Input::InjectMouseMove({280, 470});
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_TRUE(UI::IsPointerOverUI());
    Input::InjectMouseMove({500, 20});
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_FALSE(UI::IsPointerOverUI());
}

TEST_F(UIHitTest, HitsFollowTheLayoutOnAnotherScreen) {
    // Twice the width doubles the scale, so the panel is 400 x 200 around (540, 960). Its right
    // edge is at 740, between the 730 and 750 tried here.
    Input::SetScreenSize(1080, 1920);
    EXPECT_TRUE(UI::IsScreenPointOverUI(scene, {540 + 190, 960 + 90}));
    EXPECT_FALSE(UI::IsScreenPointOverUI(scene, {540 + 210, 960}));
}
