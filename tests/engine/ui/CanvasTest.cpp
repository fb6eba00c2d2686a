/*
 * Checks where a canvas lies, both in front of a camera and without one, and which canvases a
 * scene reports as roots. The placement tests build a camera, a canvas and a corner badge, then
 * compare screen rectangles and world points computed from them, mostly for each of three camera
 * set-ups. The later tests change one object tree step by step and compare the list of root
 * canvases after each change, so every expectation there depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIRect.h"

using namespace engine;
using namespace uitest;

namespace {

struct View {
    const char* name;
    Camera::Projection projection;
    Vec3 euler; // the camera's rotation
};

// The orthographic entry has to stay first, since one test below takes it by index.
const View Views[] = {
    {"orthographic", Camera::Projection::Orthographic, {0, 0, 0}},
    {"perspective", Camera::Projection::Perspective, {0, 0, 0}},
    {"turned perspective", Camera::Projection::Perspective, {10, 30, 0}},
};

class CanvasTest : public UITest {
protected:
    // A canvas seen by its own camera, with a badge in the top-right corner.
    void Build(const View& view) {
        SceneObject& eye = scene.CreateObject("UICamera");
        // Away from the origin, so a canvas that ignored its camera's position would land in the
        // wrong place.
        eye.transform().SetPosition({10, 20, -50});
        eye.transform().SetEulerAngles(view.euler);
        camera = &eye.AddComponent<Camera>();
        camera->projection = view.projection;
        camera->orthographicSize = 5.0f;
        canvas = &AddCanvas(scene);
        canvas->camera = camera;
        canvas->planeDistance = 100.0f;
        // Anchor and pivot are both the top-right corner. On a 540 x 960 screen the corner sits at
        // (530, 950), so the badge covers x 430 to 530 and y 900 to 950.
        badge = &AddRect(scene, "Badge", canvas->transform(), {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
        AddImage(scene, "Panel", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    }
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    UIRect* badge = nullptr;
};

} // namespace

TEST_F(CanvasTest, ACameraCanvasFillsItsCameraAtThePlaneDistance) {
    for (const View& view : Views) {
        SCOPED_TRACE(view.name);
        // Clears what the previous view built, as the scene lives through the whole loop. Build
        // has to follow before camera, canvas or badge is used again, because they still point at
        // destroyed objects.
        for (SceneObject* root : scene.Roots()) scene.DestroyImmediate(*root);
        Build(view);
        for (Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}}) {
            SCOPED_TRACE(screen.x);
            Input::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            // The canvas is laid out 540 units wide, so s is 1 on the first screen and 2 on the
            // second, where the badge is expected at (860, 1800) with a size of 200 x 100.
            const float s = screen.x / 540.0f;
            ExpectRect(badge->ScreenRect(), {screen.x - 110 * s, screen.y - 60 * s, 100 * s, 50 * s}, 1e-2f);
            const Transform& eye = camera->transform();
            // The dot product measures depth along the view direction, not straight distance, so
            // it is 100 at every corner even though corners off the axis are farther from the eye.
            for (const Vec3& corner : badge->WorldCorners())
                EXPECT_NEAR(Vec3::Dot(corner - eye.Position(), eye.Forward()), 100.0f, 1e-2f)
                    << "on the plane 100 units in front of the camera";
            // The panel reaches 100 units sideways and 50 up from the centre: (95, 45) is just
            // inside it, (105, 45) just outside.
            EXPECT_TRUE(UI::IsScreenPointOverUI(scene, screen * 0.5f + Vec2{95 * s, 45 * s}));
            EXPECT_FALSE(UI::IsScreenPointOverUI(scene, screen * 0.5f + Vec2{105 * s, 45 * s}));
        }
    }
}

TEST_F(CanvasTest, AWorldPointOfTheCanvasPlacesAnElementUnderThatScreenPoint) {
    for (const View& view : Views) {
        SCOPED_TRACE(view.name);
        for (SceneObject* root : scene.Roots()) scene.DestroyImmediate(*root);
        Build(view);
        const Vec2 finger{120, 700};
        // Going to the world and back must return the same pixel, in the turned view too, where
        // the canvas plane is not parallel to the world axes.
        const Vec3 world = canvas->ScreenToWorldPoint(finger);
        const Vec2 back = canvas->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, finger.x, 1e-2f);
        EXPECT_NEAR(back.y, finger.y, 1e-2f);

        // SetPosition moves the pivot, so the badge's top-right corner should land on the finger.
        badge->transform().SetPosition(world);
        const Rect r = badge->ScreenRect();
        // The badge's pivot is its top-right corner.
        EXPECT_NEAR(r.x + r.width, finger.x, 1e-2f);
        EXPECT_NEAR(r.y + r.height, finger.y, 1e-2f);
        EXPECT_NEAR(badge->transform().LocalPosition().z, 0.0f, 1e-3f) << "still on the canvas plane";
    }
}

TEST_F(CanvasTest, AMarkerPlacedThroughAnOrthographicCameraShowsUnderTheFinger) {
    Build(Views[0]);
    UIRect& marker =
        *AddImage(scene, "Marker", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}})
             .GetUIRect();
    const Vec2 finger{400, 150};
    // The camera's own plane, then flattened back onto the canvas.
    marker.transform().SetPosition(camera->ScreenToWorldPoint({finger.x, finger.y, 0.0f}));
    // Dropping the depth leaves the marker under the finger only because an orthographic camera
    // projects along parallel lines. With a perspective camera the same step would shift it on the
    // screen.
    const Vec3 anchored = marker.AnchoredPosition3D();
    marker.SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
    const Rect r = marker.ScreenRect();
    EXPECT_NEAR(r.x + r.width * 0.5f, finger.x, 1e-2f);
    EXPECT_NEAR(r.y + r.height * 0.5f, finger.y, 1e-2f);
    EXPECT_TRUE(UI::IsScreenPointOverUI(scene, finger));
}

TEST_F(CanvasTest, WithoutACameraTheCanvasIsTheScreen) {
    Canvas& plain = AddCanvas(scene);
    Input::SetScreenSize(1080, 1920);
    const Vec3 world = plain.ScreenToWorldPoint({300, 400});
    // With no camera, world units are screen pixels: the point comes back unchanged, the canvas
    // centre is at (540, 960), and the scale is 1080 / 540 = 2.
    EXPECT_TRUE(Vec3::Approximately(world, {300, 400, 0}));
    EXPECT_TRUE(Vec3::Approximately(plain.transform().Position(), {540, 960, 0}));
    EXPECT_NEAR(plain.transform().LossyScale().x, 2.0f, 1e-5f);
}

TEST_F(CanvasTest, TheCanvasAddsItsOwnRectangle) {
    Canvas& plain = AddCanvas(scene);
    const UIRect* own = plain.GetComponent<UIRect>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Vec2::Approximately(own->Size(), {540, 960}));
    ExpectRect(own->ScreenRect(), {0, 0, 540, 960});
}

namespace {

// Keeps the order UI::Canvases returns, so comparing the names checks order as well as membership.
std::vector<std::string> RootCanvasNames(Scene& scene) {
    std::vector<std::string> names;
    for (const Canvas* canvas : UI::Canvases(scene)) names.push_back(canvas->sceneObject().Name());
    return names;
}

} // namespace

TEST_F(CanvasTest, TheRootCanvasesFollowTheTreeAsItChanges) {
    SceneObject& holder = scene.CreateObject("Holder");
    // Deep sits two levels below Holder, with no canvas above it, and still counts as a root: what
    // matters is having no canvas among its ancestors, not being at the top of the tree.
    Canvas& deep = scene.CreateObject("Deep", &scene.CreateObject("Middle", &holder.transform()).transform())
                       .AddComponent<Canvas>();
    Canvas& top = AddCanvas(scene, "Top");
    Canvas& nested = scene.CreateObject("Nested", &top.transform()).AddComponent<Canvas>();
    SceneObject& later = scene.CreateObject("Later", &holder.transform());
    EXPECT_EQ(RootCanvasNames(scene), (std::vector<std::string>{"Deep", "Top"})) << "a nested canvas is no root";

    // A canvas added below an earlier object comes before the roots made after it.
    Canvas& added = later.AddComponent<Canvas>();
    EXPECT_EQ(RootCanvasNames(scene), (std::vector<std::string>{"Deep", "Later", "Top"}));
    // Later moves ahead of Middle under Holder, so its canvas now comes before Deep, which is
    // inside Middle.
    later.transform().SetSiblingIndex(0);
    EXPECT_EQ(RootCanvasNames(scene), (std::vector<std::string>{"Later", "Deep", "Top"}));

    holder.SetActive(false);
    EXPECT_EQ(RootCanvasNames(scene), (std::vector<std::string>{"Top"})) << "inactive above";
    holder.SetActive(true);
    top.SetEnabled(false);
    EXPECT_EQ(RootCanvasNames(scene), (std::vector<std::string>{"Later", "Deep"}))
        << "a disabled canvas hides the canvases inside it too";
    top.SetEnabled(true);

    // Out of its canvas the nested one is a root; back in, it is not.
    nested.transform().SetParent(nullptr);
    EXPECT_EQ(RootCanvasNames(scene), (std::vector<std::string>{"Later", "Deep", "Top", "Nested"}));
    // Nested has to go back under Top before the removals, or it would remain in the list as a
    // root.
    nested.transform().SetParent(&top.transform());
    // Removes just the canvas component and leaves the object Later in place; the next line
    // destroys a whole object. Either way the canvas must leave the list.
    scene.DestroyImmediate(added);
    scene.DestroyImmediate(deep.sceneObject());
    EXPECT_EQ(RootCanvasNames(scene), (std::vector<std::string>{"Top"}));

    // A copy is a canvas of its own; another scene's canvases are not this one's.
    RegisterEngineComponents(); // instantiation copies through the type table
    top.sortingOrder = 2;
    SceneObject& copy = scene.Instantiate(top.sceneObject());
    // Two roots, the original and its copy: a canvas nested in either of them is not counted.
    ASSERT_EQ(UI::Canvases(scene).size(), 2u);
    EXPECT_EQ(copy.GetComponent<Canvas>()->sortingOrder, 2);
    // The sorting order outranks the tree order: with -1 against 2 the copy comes first although
    // it was made later.
    copy.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(UI::Canvases(scene).front(), copy.GetComponent<Canvas>());
    Scene other;
    AddCanvas(other, "Elsewhere");
    EXPECT_EQ(RootCanvasNames(other), (std::vector<std::string>{"Elsewhere"}));
    EXPECT_EQ(UI::Canvases(scene).size(), 2u);
}
