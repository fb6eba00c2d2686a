/*
 * Checks which images reach the 2D draw list, in what order, how they are grouped into commands
 * and where their vertices lie. Each image in the order and visibility tests gets its own red
 * value, which serves as its label when the list is flattened back into a sequence of quads.
 * Collecting reads the scene as it is at that moment, so a test changes the hierarchy and collects
 * again without running a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/render/DrawList2D.h"

using namespace engine;
using namespace uitest;

namespace {

// Reds are compared exactly, which works because the same float literal is stored in the image and
// read back from the vertex without arithmetic.
class UIDrawListTest : public UITest {
protected:
    // The colour of every quad in the list, in drawing order, by its red channel.
    std::vector<float> QuadReds() {
        DrawList2D list;
        CollectUIDrawList(scene, list);
        std::vector<float> reds;
        for (const DrawCommand2D& command : list.commands)
            for (size_t i = 0; i < command.triangles.size(); i += 6) reds.push_back(command.triangles[i].color.r);
        return reds;
    }
    Image& Add(const std::string& name, Transform& parent, float red) {
        return AddImage(scene, name, parent, {}, {red, 0.0f, 0.0f, 1.0f});
    }
};

} // namespace

TEST_F(UIDrawListTest, CanvasesAndTheirGraphicsDrawInHierarchyOrder) {
    Canvas& first = AddCanvas(scene, "First");
    Image& a = Add("A", first.transform(), 0.1f);
    Add("A1", a.transform(), 0.2f);
    Add("A2", a.transform(), 0.3f);
    Image& b = Add("B", first.transform(), 0.4f);
    Canvas& second = AddCanvas(scene, "Second");
    Add("C", second.transform(), 0.5f);
    // A parent is drawn before its children, and its whole subtree before its next sibling, so
    // later entries cover earlier ones.
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));

    // Moving B to the front places it before A together with A's children, not between them.
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.4f, 0.1f, 0.2f, 0.3f, 0.5f}));

    // The sorting order outranks the hierarchy: the second canvas is drawn first although it was
    // created last.
    second.sortingOrder = -1;
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.5f, 0.4f, 0.1f, 0.2f, 0.3f}));
}

TEST_F(UIDrawListTest, HiddenPartsDrawNothing) {
    Canvas& canvas = AddCanvas(scene);
    Image& a = Add("A", canvas.transform(), 0.1f);
    Add("A1", a.transform(), 0.2f);
    Image& b = Add("B", canvas.transform(), 0.3f);
    Canvas& other = AddCanvas(scene, "Other");
    Add("C", other.transform(), 0.4f);

    a.sceneObject().SetActive(false);
    // This switches off just the image component, while the line above switches off a whole
    // object; both must keep the quad out of the list.
    b.SetEnabled(false);
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.4f})) << "an inactive object hides its children too";
    other.sceneObject().SetActive(false);
    EXPECT_TRUE(QuadReds().empty());
    a.sceneObject().SetActive(true);
    // Only A and its child return. B's component is still disabled and the other canvas is still
    // inactive.
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.1f, 0.2f}));

    // Images outside any canvas are not drawn.
    SceneObject& loose = scene.CreateObject("Loose");
    loose.AddComponent<UIRect>();
    loose.AddComponent<Image>();
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(UIDrawListTest, NeighboursWithOneTextureShareACommand) {
    Canvas& canvas = AddCanvas(scene);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>();
    Add("Plain1", canvas.transform(), 0.1f);
    Add("Plain2", canvas.transform(), 0.2f);
    Add("Pictured", canvas.transform(), 0.3f).SetSprite(sprite);
    Add("Plain3", canvas.transform(), 0.4f);
    DrawList2D list;
    CollectUIDrawList(scene, list);
    // Plain3 has the same lack of texture as the first two, but joining their command would draw
    // it beneath Pictured. Merging is therefore limited to neighbours, giving quads of 2, 1 and 1.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[0].triangles.size(), 12u);
    EXPECT_EQ(list.commands[1].texture, sprite->texture);
    EXPECT_EQ(list.commands[2].texture, nullptr);
    EXPECT_EQ(list.commands[2].triangles.size(), 6u);
}

TEST_F(UIDrawListTest, VerticesAreScreenPixelsOfTheLayout) {
    Canvas& canvas = AddCanvas(scene);
    // Anchored by its bottom-right corner, the image spans x 480 to 530 and y 10 to 30 at scale 1,
    // and x 960 to 1060 and y 20 to 60 at scale 2.
    AddImage(scene, "Corner", canvas.transform(), {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 20}});
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}}) {
        SCOPED_TRACE(screen.x);
        Input::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const float s = screen.x / 540.0f;
        DrawList2D list;
        CollectUIDrawList(scene, list);
        ASSERT_EQ(list.commands.size(), 1u);
        // The starting bounds lie far outside the screen on the wrong side, so the first vertex
        // sets them.
        float loX = 1e9f, hiX = -1e9f, loY = 1e9f, hiY = -1e9f;
        for (const Vertex2D& v : list.commands[0].triangles) {
            loX = std::min(loX, v.position.x);
            hiX = std::max(hiX, v.position.x);
            loY = std::min(loY, v.position.y);
            hiY = std::max(hiY, v.position.y);
        }
        EXPECT_NEAR(hiX, screen.x - 10 * s, 1e-2f);
        EXPECT_NEAR(loX, screen.x - 60 * s, 1e-2f);
        EXPECT_NEAR(loY, 10 * s, 1e-2f);
        EXPECT_NEAR(hiY, 30 * s, 1e-2f);
    }
}

TEST_F(UIDrawListTest, TheListIsRefilledNotAppended) {
    Add("A", AddCanvas(scene).transform(), 0.1f);
    DrawList2D list;
    CollectUIDrawList(scene, list);
    // The second collection goes into the same list; appending would leave 12 vertices, or a
    // second command, instead of 6.
    CollectUIDrawList(scene, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].triangles.size(), 6u);
}
