/*
 * Checks the arrow that turns from one scene object towards another. SetTargetDirection shows the
 * arrow's root and turns its Graphic child at once, later frames keep watching both ends, and
 * EndTargetDirection hides the root again. The tests place two named objects, Raft and Island, and
 * read the child's angle about z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "game/ui/UI_DirectionArrow.h"
#include "tests/game/ui/UIFixture.h"

using namespace game;
using engine::Vec3;
using uifixture::json;
using uifixture::Object;
using uifixture::Rect;

namespace {

class UI_DirectionArrowTest : public uifixture::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Load(json::array(
                 {Object("Arrow", {Rect(), {{"type", "UI_DirectionArrow"}, {"direction", "Canvas/Arrow/Graphic"}}},
                         json::array({Object("Graphic", {Rect()})}), false)}),
             json::array({{{"name", "Raft"}}, {{"name", "Island"}}}));
    }
    UI_DirectionArrow& Arrow() { return Get<UI_DirectionArrow>("Canvas/Arrow"); }
    // Moves the named object and hands back its transform, so a pair can be placed inside the
    // SetTargetDirection call. The arguments are evaluated before the call starts, so both ends
    // stand in place when it runs.
    engine::Transform& At(const char* name, Vec3 p) {
        engine::Transform& t = scene.Find(name)->transform();
        t.SetPosition(p);
        return t;
    }
    float Turn() { return scene.Find("Canvas/Arrow/Graphic")->transform().LocalRotation().EulerAngles().z; }
};

} // namespace

TEST_F(UI_DirectionArrowTest, TheArrowTurnsFromTheOriginTowardsTheTarget) {
    struct Case {
        Vec3 origin, target;
        float turn; // degrees about z, in [0, 360)
    };
    // The angle follows the offset on the ground plane: -z gives 0, +x gives 90, +z gives 180 and
    // -x gives 270. The third target is also 3 units higher, which must not change the result.
    for (const Case& c : {Case{{0, 0, 10}, {0, 0, 0}, 0.0f}, Case{{10, 0, 0}, {0, 0, 0}, 270.0f},
                          Case{{0, 0, 0}, {0, 3, 10}, 180.0f}, Case{{0, 0, 0}, {10, 0, 0}, 90.0f}}) {
        // From the second case on, this replaces a pair that is still being shown, without ending
        // it first.
        Arrow().SetTargetDirection(&At("Raft", c.origin), &At("Island", c.target));
        EXPECT_TRUE(Active("Canvas/Arrow"));
        Frames(1);
        // Brings the angle into the range of the table: a reading of -90 becomes 270, and 270
        // stays 270.
        EXPECT_NEAR(std::fmod(Turn() + 360.0f, 360.0f), c.turn, 1e-2f);
    }
    Arrow().EndTargetDirection();
    EXPECT_FALSE(Active("Canvas/Arrow"));
}

TEST_F(UI_DirectionArrowTest, TheArrowIsTurnedAsItAppearsNotAFrameLate) {
    Arrow().SetTargetDirection(&At("Raft", {0, 0, 10}), &At("Island", {}));
    Frames(1);
    Arrow().EndTargetDirection();
    // Shown again towards the other side: already turned before the next drawing.
    Arrow().SetTargetDirection(&At("Raft", {}), &At("Island", {10, 0, 0}));
    // No frame has run since the second call, so the 90 degrees can only come from
    // SetTargetDirection itself; the old turn was 0.
    EXPECT_NEAR(std::fmod(Turn() + 360.0f, 360.0f), 90.0f, 1e-2f);
}

TEST_F(UI_DirectionArrowTest, LosingEitherEndHidesTheArrowInTheNextFrame) {
    Arrow().SetTargetDirection(&At("Raft", {0, 0, 10}), &At("Island", {}));
    Frames(1);
    scene.Find("Island")->Destroy();
    // Destroy takes effect at the end of this frame, so the arrow still has both ends while it
    // updates.
    Frames(1);
    EXPECT_TRUE(Active("Canvas/Arrow")) << "gone at the end of the frame";
    Frames(1);
    EXPECT_FALSE(Active("Canvas/Arrow"));
}
