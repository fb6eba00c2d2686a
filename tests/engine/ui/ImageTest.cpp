/*
 * Checks the triangles an image produces: their shape for each way of filling, their texture
 * coordinates, and the commands they become when the whole scene is collected for drawing. The
 * shape tests read LocalTriangles in the image's own units and measure the result with the small
 * geometry helpers, so they do not depend on how the area is cut into triangles. The drawing tests
 * go through CollectUIDrawList and see screen pixels. The last test loads a real picture and needs
 * the test data folder named by an environment variable.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

#include "UITestScene.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace uitest;

namespace {

class ImageTest : public UITest {
protected:
    // A 100 x 100 image centred on the canvas: its local rectangle is (-50, -50) to (50, 50).
    Image& image = AddImage(scene, "Image", AddCanvas(scene).transform(),
                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
};

// Twice the signed area of the triangle o, a, b: positive when the turn from a to b around o is
// counter-clockwise, negative when clockwise, zero when the three are in line. For (0, 0), (1, 0),
// (0, 1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Reads the list three vertices at a time. Winding does not matter because of the absolute value,
// but overlapping triangles count twice, so a sum that matches the expected area also speaks
// against overlaps.
float Area(const std::vector<Vertex2D>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += std::fabs(Cross(triangles[i].position, triangles[i + 1].position, triangles[i + 2].position)) * 0.5f;
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges, so either winding
// is accepted. Points exactly on an edge count as covered, which is why the test points below keep
// clear of the fill's borders.
bool Covers(const std::vector<Vertex2D>& triangles, Vec2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const float a = Cross(triangles[i].position, triangles[i + 1].position, p);
        const float b = Cross(triangles[i + 1].position, triangles[i + 2].position, p);
        const float c = Cross(triangles[i + 2].position, triangles[i].position, p);
        if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
    }
    return false;
}

Rect BoxOf(const std::vector<Vertex2D>& triangles) {
    // Start values far outside any test shape, so the first vertex replaces them. An empty list
    // leaves them as they are and gives a negative width and height, which cannot match an
    // expected rectangle.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vertex2D& v : triangles) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

TEST_F(ImageTest, HorizontalAndVerticalFillsGrowFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect covered;
    };
    // Origin 0 is the left or bottom side, 1 the right or top. A horizontal fill of 0.25 from
    // origin 1 is 0.25 x 100 = 25 wide and ends at the right edge, so it starts at x = 25.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-50, -50, 25, 100}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {25, -50, 25, 100}},
        {Image::FillMethod::Horizontal, 0, 0.6f, {-50, -50, 60, 100}},
        {Image::FillMethod::Vertical, 0, 0.3f, {-50, -50, 100, 30}},
        {Image::FillMethod::Vertical, 1, 0.3f, {-50, 20, 100, 30}},
    };
    image.type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.method)) + " origin " + std::to_string(c.origin) + " amount " +
                     std::to_string(c.amount));
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        const std::vector<Vertex2D> triangles = image.LocalTriangles();
        // Box and area are needed together: the box alone would accept a shape with gaps, and the
        // area alone a strip in the wrong place.
        ExpectRect(BoxOf(triangles), c.covered);
        EXPECT_NEAR(Area(triangles), c.covered.width * c.covered.height, 1e-2f);
    }
}

TEST_F(ImageTest, RadialFillSweepsFromItsOriginInItsDirection) {
    struct Case {
        int origin; // 0 bottom, 1 right, 2 top, 3 left
        bool clockwise;
        float amount;
        Vec2 inside, outside;
    };
    // The sweep turns around the centre (0, 0). In the last case 0.9 is 324 degrees clockwise from
    // the top, leaving a gap of 36 degrees left of it. The point (-10, 45) is about 13 degrees
    // left of the top and stays uncovered, while (-40, 10) is about 76 degrees left and is
    // covered.
    const Case cases[] = {
        {2, true, 0.25f, {20, 40}, {-20, 40}},   // from the top towards the right
        {2, false, 0.25f, {-20, 40}, {20, 40}},  // from the top towards the left
        {0, true, 0.5f, {-40, 0}, {40, 0}},      // from the bottom over the left half
        {1, true, 0.25f, {40, -20}, {40, 20}},   // from the right downwards
        {3, true, 0.25f, {-40, 20}, {-40, -20}}, // from the left upwards
        {2, true, 0.9f, {-40, 10}, {-10, 45}},   // all but the last tenth before the top
    };
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    for (const Case& c : cases) {
        SCOPED_TRACE("origin " + std::to_string(c.origin) + (c.clockwise ? " clockwise " : " counter-clockwise ") +
                     std::to_string(c.amount));
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const std::vector<Vertex2D> triangles = image.LocalTriangles();
        EXPECT_TRUE(Covers(triangles, c.inside));
        EXPECT_FALSE(Covers(triangles, c.outside));
    }
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheSquare) {
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = 0;
    // At whole eighths the sweep ends on a corner or a side's middle, so the covered
    // area is exactly that share of the square.
    for (float amount : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        SCOPED_TRACE(amount);
        image.fillAmount = amount;
        // At 0.125 the sweep runs 45 degrees from the bottom middle to a corner, a triangle with
        // two sides of 50 and an area of 1250, an eighth of 10000.
        EXPECT_NEAR(Area(image.LocalTriangles()), amount * 100.0f * 100.0f, 1e-1f);
    }
    image.fillAmount = 0.0f;
    // Nothing at all is emitted for an empty fill, not even triangles without area, which the area
    // check above could not tell apart.
    EXPECT_TRUE(image.LocalTriangles().empty());
    image.fillAmount = 1.7f;
    EXPECT_NEAR(Area(image.LocalTriangles()), 100.0f * 100.0f, 1e-1f) << "the amount is clamped";
}

TEST_F(ImageTest, TextureCoordinatesFollowTheSpritesPartOfTheTexture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>();
    sprite->uvMin = {0.25f, 0.5f};
    sprite->uvMax = {0.75f, 1.0f};
    image.SetSprite(sprite);
    // Finds a vertex by its position, so the tests do not rely on vertex order. A missing corner
    // is reported as a failure of its own before the zero result is compared.
    auto uvAt = [](const std::vector<Vertex2D>& triangles, Vec2 corner) {
        for (const Vertex2D& v : triangles)
            if (Vec2::Approximately(v.position, corner)) return v.uv;
        ADD_FAILURE() << "no vertex at " << corner.x << ", " << corner.y;
        return Vec2{};
    };
    const std::vector<Vertex2D> whole = image.LocalTriangles();
    // Texture rows run from the top: the top-left corner takes the smallest v.
    EXPECT_TRUE(Vec2::Approximately(uvAt(whole, {-50, 50}), {0.25f, 0.5f}));
    EXPECT_TRUE(Vec2::Approximately(uvAt(whole, {50, -50}), {0.75f, 1.0f}));

    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillOrigin = 0;
    image.fillAmount = 0.5f;
    // The cut at x = 0 is halfway across, so u is halfway between 0.25 and 0.75. Squeezing the
    // whole picture into the half would give 0.75 there.
    EXPECT_TRUE(Vec2::Approximately(uvAt(image.LocalTriangles(), {0, 50}), {0.5f, 0.5f}))
        << "a half fill shows the left half of the picture, not all of it squeezed";
}

TEST_F(ImageTest, PopulateEmitsScreenPixelsWithTheColourAndTexture) {
    Input::SetScreenSize(1080, 1920);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>();
    image.SetSprite(sprite);
    image.color = {1.0f, 0.5f, 0.25f, 1.0f};
    DrawList2D list;
    CollectUIDrawList(scene, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, sprite->texture);
    EXPECT_FALSE(list.commands[0].alphaOnlyTexture);
    ASSERT_EQ(list.commands[0].triangles.size(), 6u);
    // The screen is twice the canvas's 540 x 960, so the image becomes 200 x 200 pixels around
    // (540, 960) and its lower-left corner is at (440, 860).
    ExpectRect(BoxOf(list.commands[0].triangles), {440, 860, 200, 200});
    for (const Vertex2D& v : list.commands[0].triangles) EXPECT_EQ(v.color, image.color);

    image.color.a = 0.0f;
    // The same list is passed again without being cleared, so this also checks that collecting
    // replaces the old commands and does not add to them.
    CollectUIDrawList(scene, list);
    EXPECT_TRUE(list.commands.empty()) << "an invisible image draws nothing";
}

TEST_F(ImageTest, ASpriteIsLoadedByItsPathUnderTheAssets) {
    const char* data = std::getenv("DRIFTAWAY_TEST_DATA");
    ASSERT_NE(data, nullptr);
    Assets::SetRoot(data);
    // The asset root is shared by the whole process. A destructor puts it back even when an ASSERT
    // below leaves the test early.
    struct RootBack {
        ~RootBack() { Assets::SetRoot({}); }
    } back;
    RegisterEngineComponents();
    Log::Capture log;

    // As a scene file sets it: the path is read before the image is created.
    Image* loaded = nullptr;
    {
        // The scope has to close before the sprite is checked below, so that the scene has
        // finished building the image.
        Scene::BuildScope build(scene);
        SceneObject& object = scene.CreateObject("Loaded", &scene.Find("Canvas")->transform());
        object.AddComponent<UIRect>();
        loaded = &object.AddComponent<Image>();
        LoadContext context;
        // Sets the field through the type table, as loading does, which is why the components are
        // registered above.
        TypeRegistry::Get().Find<Image>()->FindField("sprite")->read(*loaded, "Sprites/UITestHalves", context);
    }
    ASSERT_NE(loaded->GetSprite(), nullptr);
    const Texture& pixels = *loaded->GetSprite()->texture;
    ASSERT_EQ(pixels.width, 4);
    ASSERT_EQ(pixels.height, 2);
    EXPECT_EQ(pixels.rgba[0], 255) << "the left half is red";
    // Four bytes per pixel: pixel 3 is the last of the first row of four, and + 2 picks its blue
    // channel.
    EXPECT_EQ(pixels.rgba[(3) * 4 + 2], 255) << "the right half is blue";

    image.SetSprite("Sprites/UITestHalves");
    EXPECT_EQ(image.GetSprite(), loaded->GetSprite()) << "one picture, shared";
    DrawList2D list;
    CollectUIDrawList(scene, list);
    // Both images use the same texture and are drawn one after the other, so they share one
    // command: two quads of 6 vertices make 12.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, loaded->GetSprite()->texture);
    EXPECT_EQ(list.commands[0].triangles.size(), 12u);

    image.SetSprite("Sprites/NoSuchPicture");
    EXPECT_EQ(image.GetSprite(), nullptr);
    CollectUIDrawList(scene, list);
    // The two images no longer share a texture and cannot share a command. The fixture's image was
    // created first, so its untextured command comes first.
    ASSERT_EQ(list.commands.size(), 2u) << "the image without a picture draws its plain colour";
    EXPECT_EQ(list.commands[0].texture, nullptr);
}
