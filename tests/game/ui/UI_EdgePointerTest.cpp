/*
 * Checks the arrow at the screen's edge that leads the player to what the current day step asks
 * for. Objects are put out at offsets from the castaway, Play lets the game run on, and the
 * arrow's place, direction and target are then compared with the object's own screen or world
 * position. An object in sight hides the arrow. The fixture first clears the sea, because a
 * leftover object of the asked kind could become the target instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIRect.h"
#include "game/days/DayPlayFixture.h"
#include "game/ui/UI_EdgePointer.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

class UI_EdgePointerTest : public DayPlayFixture {
protected:
    void SetUp() override {
        DayPlayFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this one has to stop
        // by itself before using a scene that may not be there.
        if (HasFatalFailure()) return;
        // Only what the test puts out floats.
        for (FlowObject* flow : scene.FindComponents<FlowObject>())
            if (flow->sceneObject().ActiveSelf()) ObjectManager::instance()->ReturnObject(*flow);
        pointer = scene.FindComponent<UI_EdgePointer>();
        ASSERT_NE(pointer, nullptr);
        arrow = scene.Find("Canvas/EdgePointer/Arrow");
        ASSERT_NE(arrow, nullptr);
    }
    // Takes an object of the given kind from the pool and sets it beside the castaway. The kind
    // must have a template that carries a FlowObject.
    FlowObject& PutOut(ObjectType kind, Vec3 offset) {
        auto* flow = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(kind));
        // A zero start velocity keeps the object from drifting away from the offset under test.
        flow->Initialize({Vec3{}});
        flow->transform().SetPosition(castaway->GetPosition() + offset);
        return *flow;
    }
    Vec2 Screen(Vec3 world) const {
        const Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where the arrow's picture points on the screen (it points down at rest).
    Vec2 Pointing() const {
        const auto* rect = arrow->GetComponent<engine::UIRect>();
        // Taking the difference of two converted points leaves only the direction: the arrow's
        // position cancels out, while its turn on the canvas stays in.
        return (rect->LocalToScreenPoint({0.0f, -1.0f}) - rect->LocalToScreenPoint({})).Normalized();
    }
    Vec2 ArrowAt() const { return arrow->GetComponent<engine::UIRect>()->LocalToScreenPoint({}); }

    UI_EdgePointer* pointer = nullptr;
    engine::SceneObject* arrow = nullptr;
};

} // namespace

TEST_F(UI_EdgePointerTest, AnAskedKindOffScreenGetsAnArrowAtTheEdgeThatPointsAtIt) {
    // The test relies on step 0 asking for a lifesaver; if the day's data changes, it stops here
    // instead of failing on the arrow.
    ASSERT_EQ(progress->CurrentProgressData().Reference[0], int(ObjectType::Lifesaver));
    struct Case {
        const char* where;
        Vec3 offset;
    };
    // Offsets are in world units from the castaway, with x to the right and z ahead. All four have
    // to lie outside the view, otherwise no arrow would show.
    const Case cases[] = {
        {"right", {14, 0, 0}}, {"left", {-14, 0, 2}}, {"behind", {3, 0, -16}}, {"far ahead", {-4, 0, 30}}};
    const float w = float(engine::Input::ScreenWidth()), h = float(engine::Input::ScreenHeight());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        FlowObject& lifesaver = PutOut(ObjectType::Lifesaver, c.offset);
        Play();
        ASSERT_TRUE(arrow->ActiveInHierarchy()) << "nothing in sight: the arrow shows";
        const Vec2 at = ArrowAt();
        EXPECT_TRUE(at.x >= 0 && at.x <= w && at.y >= 0 && at.y <= h) << "on the screen";
        const Vec2 towards = (Screen(lifesaver.transform().Position()) - at).Normalized();
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them; 0.97 allows about 14 degrees.
        EXPECT_GT(Vec2::Dot(Pointing(), towards), 0.97f) << "pointing at the lifesaver";
        // Handed back so that the next case has a single lifesaver to point at.
        ObjectManager::instance()->ReturnObject(lifesaver);
    }
}

TEST_F(UI_EdgePointerTest, TheArrowGoesOnceOneIsInSightAndIgnoresKindsNotAsked) {
    // The log is off screen too, so only its kind can be the reason that no arrow shows.
    FlowObject& log = PutOut(ObjectType::Log, {12, 0, 0});
    Play();
    EXPECT_FALSE(arrow->ActiveInHierarchy()) << "a log is not what step 0 asks for";
    FlowObject& far = PutOut(ObjectType::Lifesaver, {-15, 0, 0});
    Play();
    ASSERT_TRUE(arrow->ActiveInHierarchy());
    // Target can be empty, so it is tested before it is dereferenced.
    ASSERT_TRUE(pointer->Target());
    EXPECT_LT(Vec3::Distance(*pointer->Target(), far.transform().Position()), 0.01f);
    // The far lifesaver is still out of sight; one nearby is enough to hide the arrow.
    PutOut(ObjectType::Lifesaver, {2, 0, 2});
    Play();
    EXPECT_FALSE(arrow->ActiveInHierarchy()) << "one lifesaver is in sight";
    (void)log;
}

TEST_F(UI_EdgePointerTest, TheRaftUnderThePanelGetsTheArrowToo) {
    // Two deliveries move the day from step 0 to step 2, the step that sends the player to the
    // raft.
    Bring();
    Bring();
    ASSERT_EQ(progress->CurrentDayProgressNo(), 2);
    engine::SceneObject& raft = StateObject(CharacterController::Raft);
    raft.transform().SetPosition(castaway->GetPosition() + Vec3{0, 0, 40});
    Play();
    ASSERT_TRUE(arrow->ActiveInHierarchy()) << "the raft is far ahead, out of sight";
    const Vec2 towards = (Screen(raft.transform().Position()) - ArrowAt()).Normalized();
    EXPECT_GT(Vec2::Dot(Pointing(), towards), 0.97f);
    const engine::Rect panel = scene.Find("Canvas/Panel")->GetComponent<engine::UIRect>()->ScreenRect();
    // Screen y grows upwards, so the panel's y is its lower edge and a smaller value lies beneath
    // it.
    EXPECT_LT(ArrowAt().y, panel.y) << "below the panel, not under it";
    raft.transform().SetPosition(castaway->GetPosition() + Vec3{0, 0, 4});
    Play();
    EXPECT_FALSE(arrow->ActiveInHierarchy());
}

TEST_F(UI_EdgePointerTest, OnlyThePoolsChildrenAsTheyAreNowArePointedAt) {
    // Both are off screen, 15 and 25 units away, and the nearer one has to win.
    FlowObject& near = PutOut(ObjectType::Lifesaver, {-15, 0, 0});
    FlowObject& far = PutOut(ObjectType::Lifesaver, {25, 0, 0});
    Play();
    ASSERT_TRUE(pointer->Target());
    EXPECT_LT(Vec3::Distance(*pointer->Target(), near.transform().Position()), 0.01f);
    // Taken out of the pool (as the day's island holds its own), it is no longer looked for.
    near.transform().SetParent(nullptr);
    // The nearer lifesaver still exists at the same place and only its parent has changed, so the
    // switch to the far one shows that the search goes by the pool's children.
    Play();
    ASSERT_TRUE(pointer->Target());
    EXPECT_LT(Vec3::Distance(*pointer->Target(), far.transform().Position()), 0.01f);
    // Removed at once rather than at the frame's end, so the next Play must cope with a former
    // target that no longer exists.
    scene.DestroyImmediate(far.sceneObject());
    Play();
    EXPECT_FALSE(pointer->Target());
}
