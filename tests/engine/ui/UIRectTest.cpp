/*
 * Checks where UI rectangles land on the screen, given their anchors, pivot, position and size
 * delta, and how canvas scaling, parents and transform changes affect that. The tests build a
 * small tree, change one thing and read ScreenRect, Size or AnchoredPosition straight away; there
 * is no layout call in between, so the getters must reflect the change themselves. Rectangles are
 * given as left, bottom, width and height, with y growing upwards. The expected numbers follow by
 * hand from the 540 x 960 reference size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "engine/EngineComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

using namespace engine;
using namespace uitest;

namespace {

// Unless a test sets another screen size, the screen equals the reference resolution, the scale is
// 1 and canvas units are pixels.
class UIRectTest : public UITest {};

struct ScreenCase {
    int width, height;
    Rect panel, badge, footer; // expected screen rectangles, pixels
    // The screen rectangle divided by the scale: on the 1080 x 1440 screen, 860 / 2 = 430 and 1320
    // / 2 = 660.
    Rect badgeInCanvas;        // canvas units
};

} // namespace

// The rectangles are made once and the screen then changes under them, so stale results from an
// earlier case would fail the later ones.
TEST_F(UIRectTest, AnchoredLayoutFollowsTheScreenSize) {
    Canvas& canvas = AddCanvas(scene);
    Transform& root = canvas.transform();
    // Inset 10 on every side; a badge in the top-right corner; a bar along the bottom.
    UIRect& panel = AddRect(scene, "Panel", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    // Anchor and pivot are both the top-right corner, so the position is the gap between corners:
    // the right edge is at 540 - 10 = 530 and the left at 530 - 100 = 430.
    UIRect& badge = AddRect(scene, "Badge", root, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    // Stretched across the width, where a size delta of 0 means the full 540. Its anchors meet
    // vertically, so there 80 is the height itself, measured up from the pivot at y = 20.
    UIRect& footer = AddRect(scene, "Footer", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}});

    const ScreenCase cases[] = {
        {540, 960, {10, 10, 520, 940}, {430, 900, 100, 50}, {0, 20, 540, 80}, {430, 900, 100, 50}},
        {1080, 1920, {20, 20, 1040, 1880}, {860, 1800, 200, 100}, {0, 40, 1080, 160}, {430, 900, 100, 50}},
        // A squatter screen: matched on the width, the canvas is 540 x 720 units.
        {1080, 1440, {20, 20, 1040, 1400}, {860, 1320, 200, 100}, {0, 40, 1080, 160}, {430, 660, 100, 50}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Input::SetScreenSize(c.width, c.height);
        ExpectRect(panel.ScreenRect(), c.panel);
        ExpectRect(badge.ScreenRect(), c.badge);
        ExpectRect(footer.ScreenRect(), c.footer);
        ExpectRect(badge.CanvasRect(), c.badgeInCanvas);
        EXPECT_TRUE(Vec2::Approximately(badge.AnchoredPosition(), {-10, -10})) << "the layout values stay put";
    }
}

TEST_F(UIRectTest, ScaleFactorFitsTheReferenceResolution) {
    // match is 0 for the width and 1 for the height. The last three cases don't depend on it:
    // "expand" has 0 there and still expects 1, not 2.
    struct Case {
        const char* name;
        Canvas::ScaleMode scaleMode;
        Canvas::MatchMode matchMode;
        float match;
        float expected;
    };
    // The screen is twice the reference's width and as high as it.
    const Case cases[] = {
        {"match width", Canvas::ScaleMode::ScaleWithScreenSize, Canvas::MatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {"match height", Canvas::ScaleMode::ScaleWithScreenSize, Canvas::MatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        {"half way", Canvas::ScaleMode::ScaleWithScreenSize, Canvas::MatchMode::MatchWidthOrHeight, 0.5f,
         std::sqrt(2.0f)},
        {"expand", Canvas::ScaleMode::ScaleWithScreenSize, Canvas::MatchMode::Expand, 0.0f, 1.0f},
        {"shrink", Canvas::ScaleMode::ScaleWithScreenSize, Canvas::MatchMode::Shrink, 0.0f, 2.0f},
        {"constant", Canvas::ScaleMode::ConstantPixelSize, Canvas::MatchMode::Shrink, 0.0f, 1.5f},
    };
    Input::SetScreenSize(1080, 960);
    Canvas& canvas = AddCanvas(scene);
    // Stays set through all the cases, which also shows that the modes scaling with the screen
    // ignore it.
    canvas.scaleFactor = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.scaleMode = c.scaleMode;
        canvas.matchMode = c.matchMode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f);
        // The canvas covers the screen whatever the scale, so its size in units is the screen's
        // divided by the factor: 540 x 480 for a factor of 2.
        EXPECT_NEAR(canvas.Size().x, 1080.0f / c.expected, 1e-2f);
        EXPECT_NEAR(canvas.Size().y, 960.0f / c.expected, 1e-2f);
    }
}

TEST_F(UIRectTest, TheTransformStandsAtThePivot) {
    AddCanvas(scene);
    Transform& root = scene.Find("Canvas")->transform();
    UIRect& corner = AddRect(scene, "Corner", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}});
    EXPECT_TRUE(Vec3::Approximately(corner.transform().Position(), {270, 480, 0}));
    ExpectRect(corner.ScreenRect(), {270, 480, 100, 50});
    // The local rectangle is measured from the pivot, so with the pivot in the lower-left corner
    // it starts at zero.
    ExpectRect(corner.LocalRect(), {0, 0, 100, 50});

    corner.SetPivot({1, 1});
    EXPECT_TRUE(Vec3::Approximately(corner.transform().Position(), {270, 480, 0}))
        << "the anchored position keeps the pivot where it was";
    // With the pivot now in the top-right corner, the rectangle extends left and down from the
    // same point: 270 - 100 = 170 and 480 - 50 = 430.
    ExpectRect(corner.ScreenRect(), {170, 430, 100, 50});
}

TEST_F(UIRectTest, ChildrenLayOutInTheirParentsRectangle) {
    Transform& root = AddCanvas(scene).transform();
    UIRect& box = AddRect(scene, "Box", root, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {200, 100}});
    // Anchors from 0.5 to 1 span the right half of the box: it runs from 50 to 250, so the half
    // starts at 150 and is 100 wide.
    UIRect& rightHalf = AddRect(scene, "RightHalf", box.transform(), {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Hangs from its parent's top-left corner at (150, 150): 5 to the right and 5 down puts its
    // top at 145 and its bottom at 135.
    UIRect& dot = AddRect(scene, "Dot", rightHalf.transform(), {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {10, 10}});
    ExpectRect(rightHalf.ScreenRect(), {150, 50, 100, 100});
    ExpectRect(dot.ScreenRect(), {155, 135, 10, 10});

    // Only the outermost size changes, and it has to reach the dot two levels down. The half now
    // starts at 50 + 200 = 250.
    box.SetSizeDelta({400, 100});
    ExpectRect(rightHalf.ScreenRect(), {250, 50, 200, 100});
    ExpectRect(dot.ScreenRect(), {255, 135, 10, 10});
}

TEST_F(UIRectTest, SettingAWorldPositionMovesTheElementAndBecomesItsAnchoredPosition) {
    Transform& root = AddCanvas(scene).transform();
    UIRect& badge = AddRect(scene, "Badge", root, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    // Without a camera the canvas plane's world x and y are screen pixels.
    badge.transform().SetPosition({100, 200, 0});
    // The position is that of the pivot, the top-right corner here, so the rectangle lies 100 to
    // the left of and 50 below (100, 200).
    ExpectRect(badge.ScreenRect(), {0, 150, 100, 50});
    EXPECT_TRUE(Vec2::Approximately(badge.AnchoredPosition(), {100 - 540, 200 - 960}));

    // The new place is kept relative to the anchor when the screen changes.
    Input::SetScreenSize(1080, 1920);
    // The offset of (-440, -760) units doubles to (-880, -1520) pixels from the corner at (1080,
    // 1920), and the size doubles too.
    ExpectRect(badge.ScreenRect(), {1080 - 880 - 200, 1920 - 1520 - 100, 200, 100});
}

TEST_F(UIRectTest, AnchoredPosition3DSetsTheLocalDepth) {
    Transform& root = AddCanvas(scene).transform();
    UIRect& marker = AddRect(scene, "Marker", root, {});
    marker.transform().SetLocalPosition({30, 40, 25});
    // Passes x and y back as they were, so that the depth alone goes from 25 to 0. Anchor and
    // pivot are both in the middle of the parent, which is why local and anchored positions agree
    // here.
    marker.SetAnchoredPosition3D({marker.AnchoredPosition().x, marker.AnchoredPosition().y, 0});
    EXPECT_TRUE(Vec3::Approximately(marker.transform().LocalPosition(), {30, 40, 0}));
    EXPECT_TRUE(Vec3::Approximately(marker.AnchoredPosition3D(), {30, 40, 0}));
}

TEST_F(UIRectTest, ReparentingKeepsTheScreenPlace) {
    Transform& root = AddCanvas(scene).transform();
    UIRect& left = AddRect(scene, "Left", root, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {200, 0}});
    UIRect& item = AddRect(scene, "Item", root, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 40}});
    const Rect before = item.ScreenRect();
    // The anchors stay at (1, 1) but now refer to the column, so the anchored position must be
    // worked out again to hold the item in place.
    item.transform().SetParent(&left.transform());
    ExpectRect(item.ScreenRect(), before);
    // Now measured from the left column's top-right corner at (200, 960).
    EXPECT_TRUE(Vec2::Approximately(item.AnchoredPosition(), {530 - 200, 950 - 960}));
    // The column's right edge moves from 200 to 300, and the item anchored to it follows by 100
    // without growing.
    left.SetSizeDelta({300, 0});
    ExpectRect(item.ScreenRect(), {before.x + 100, before.y, 40, 40});
}

TEST_F(UIRectTest, RotationAndScaleOfTheTransformShowOnTheScreen) {
    Transform& root = AddCanvas(scene).transform();
    UIRect& bar = AddRect(scene, "Bar", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // For a turned element ScreenRect gives the upright box around it: 100 x 50 becomes 50 x 100
    // about the same centre.
    ExpectRect(bar.ScreenRect(), {270 - 25, 480 - 50, 50, 100}, 1e-2f);
    bar.transform().SetLocalEulerAngles({0, 0, 0});
    // The scale works about the pivot in the middle, so the rectangle grows equally to both sides.
    // The rotation is undone first to keep the two effects apart.
    bar.transform().SetLocalScale({2, 2, 1});
    ExpectRect(bar.ScreenRect(), {170, 430, 200, 100}, 1e-2f);
}

TEST_F(UIRectTest, ContainsScreenPointFollowsTheTurnedRectangle) {
    Transform& root = AddCanvas(scene).transform();
    UIRect& bar = AddRect(scene, "Bar", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
    EXPECT_TRUE(bar.ContainsScreenPoint({270 + 90, 480}));
    bar.transform().SetLocalEulerAngles({0, 0, 45});
    EXPECT_FALSE(bar.ContainsScreenPoint({270 + 90, 480})) << "the end of the bar has turned away";
    // This point lies about 85 along the turned bar, whose half length is 100.
    EXPECT_TRUE(bar.ContainsScreenPoint({270 + 60, 480 + 60}));
    // This one is within the upright box, which reaches about 78 from the centre, but 85 off the
    // bar's axis. A test against ScreenRect would wrongly accept it.
    EXPECT_FALSE(bar.ContainsScreenPoint({270 + 60, 480 - 60}));
}

TEST_F(UIRectTest, AnInstantiatedCopyLaysItselfOutInItsNewParent) {
    RegisterEngineComponents(); // instantiation copies through the type table
    Transform& root = AddCanvas(scene).transform();
    UIRect& small = AddRect(scene, "Small", root, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100}});
    UIRect& large = AddRect(scene, "Large", root, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {300, 200}});
    UIRect& item = AddRect(scene, "Item", small.transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 20}});
    item.transform().SetPosition({60, 70, 0}); // 10 right of and 20 above the small box's corner
    // The copy takes over the anchored position of (10, 20), not the world position, so it is
    // measured from the large box's lower-left corner at (150, 200).
    SceneObject& copy = scene.Instantiate(item.sceneObject(), &large.transform());
    ASSERT_NE(copy.GetComponent<UIRect>(), nullptr);
    ExpectRect(copy.GetComponent<UIRect>()->ScreenRect(), {150 + 10, 200 + 20, 20, 20});
    // The original must stay where it was.
    ExpectRect(item.ScreenRect(), {60, 70, 20, 20});
}

TEST_F(UIRectTest, TheLayoutFollowsRectanglesAndCanvasesThatComeGoOrMove) {
    Canvas& canvas = AddCanvas(scene);
    UIRect& panel = AddRect(scene, "Panel", canvas.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {300, 200}});
    // A plain object between: the item has no parent rectangle to stretch across.
    SceneObject& holder = scene.CreateObject("Holder", &canvas.transform());
    UIRect& item = AddRect(scene, "Item", holder.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    // With no rectangle to stretch across, the size delta is the whole size, despite the anchors
    // from 0 to 1.
    EXPECT_TRUE(Vec2::Approximately(item.Size(), {10, 10}));

    UIRect& holderRect = holder.AddComponent<UIRect>();
    holderRect.SetSizeDelta({200, 100});
    // The stretched size is the parent's plus the delta: 200 + 10 and 100 + 10. The item itself
    // isn't touched, so its layout has to notice the new component.
    EXPECT_TRUE(Vec2::Approximately(item.Size(), {210, 110})) << "a rectangle added to the parent";
    // holderRect refers to a destroyed component from here on and must not be used again.
    scene.DestroyImmediate(holderRect);
    EXPECT_TRUE(Vec2::Approximately(item.Size(), {10, 10})) << "the parent's rectangle destroyed";
    item.transform().SetParent(&panel.transform());
    EXPECT_TRUE(Vec2::Approximately(item.Size(), {310, 210})) << "moved into another parent";

    // A canvas of its own drives its rectangle only while no canvas is above it.
    Canvas& other = AddCanvas(scene, "Other");
    // AddCanvas adds no rectangle explicitly; the canvas object is expected to have one already.
    UIRect& otherRect = *other.GetComponent<UIRect>();
    UIRect& inner = AddRect(scene, "Inner", other.transform(), {});
    EXPECT_TRUE(Vec2::Approximately(otherRect.Size(), {540, 960}));
    EXPECT_EQ(inner.RootCanvas(), &other);
    other.transform().SetParent(&panel.transform());
    // Size and size delta agree only where a rectangle isn't stretched by its parent, so this
    // shows that the canvas no longer sets the size.
    EXPECT_TRUE(Vec2::Approximately(otherRect.Size(), otherRect.SizeDelta())) << "nested, it is a plain rectangle";
    // The root is the topmost canvas, so inner changes its answer although its own parent is still
    // the same.
    EXPECT_EQ(inner.RootCanvas(), &canvas);
    // Out of the tree again, the canvas must take its rectangle back to the screen's size.
    other.transform().SetParent(nullptr);
    EXPECT_TRUE(Vec2::Approximately(otherRect.Size(), {540, 960}));
    EXPECT_EQ(inner.RootCanvas(), &other);
}
