// The shipped UI keeps what the day asks for in sight: nothing it draws over the sea
// covers the lane ahead of the castaway, where the objects to catch come in, and the
// day's panel leaves the two top corners free for the sound switch and the pause button.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UIRect.h"
#include "game/days/DayPlayFixture.h"
#include "game/presentation/CameraFollow.h"

using namespace game;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float CornerPoints = 44.0f; // the corner buttons' side on a phone
constexpr float PhoneWidthPoints = 390.0f;
constexpr float LaneHalfWidth = 0.8f; // world units either side of the castaway's middle
constexpr float LaneLength = 6.0f;    // world units ahead: the spawn ring's far side

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ShippedLayoutTest : public DayPlayFixture, public ::testing::WithParamInterface<Vec2> {
protected:
    Rect ScreenRectOf(const std::string& path) const {
        const auto* rect = scene.Find(path)->GetComponent<engine::UIRect>();
        rect->RefreshChain();
        return rect->ScreenRect();
    }
    // The castaway's lane on the screen: from their middle to the sea LaneLength ahead.
    Rect Lane() const {
        const engine::Camera& camera = *engine::Camera::Main();
        const Vec3 at = castaway->GetPosition();
        const Vec3 near0 = camera.WorldToScreenPoint(at + Vec3{-LaneHalfWidth, 0, 0});
        const Vec3 near1 = camera.WorldToScreenPoint(at + Vec3{LaneHalfWidth, 0, 0});
        const Vec3 far = camera.WorldToScreenPoint(at + Vec3{0, 0, LaneLength});
        return {near0.x, near0.y, near1.x - near0.x, far.y - near0.y};
    }
    // What the day 1 start shows over the sea: the panel, the tutorial line, the speech.
    std::vector<std::string> Covers() const {
        std::vector<std::string> shown;
        for (const char* path : {"Canvas/Panel", "Canvas/Tutorial", "Canvas/SpeechBubble/Bubble/Help",
                                 "Canvas/SpeechBubble/Bubble/Sad", "Canvas/SpeechBubble/Bubble/Lifesaver"})
            if (scene.Find(path)->ActiveInHierarchy()) shown.push_back(path);
        return shown;
    }
};

} // namespace

TEST_P(ShippedLayoutTest, NothingDrawnOverTheSeaCoversTheLaneAheadOfTheCastaway) {
    engine::Input::SetScreenSize(int(GetParam().x), int(GetParam().y));
    Play(60); // the bubble has grown in
    const std::vector<std::string> covers = Covers();
    ASSERT_GE(covers.size(), 3u) << "the panel, the tutorial and a speech are up at the day's start";
    // Seen again as the speech changes, while the castaway drifts.
    for (int look = 0; look < 4; ++look) {
        const Rect lane = Lane();
        ASSERT_GT(lane.width, 0.0f);
        ASSERT_GT(lane.height, 0.0f);
        for (const std::string& path : Covers()) EXPECT_FALSE(Overlap(ScreenRectOf(path), lane)) << path;
        Play(300);
    }
}

TEST_P(ShippedLayoutTest, ThePanelLeavesTheTopCornersFree) {
    const float w = GetParam().x, h = GetParam().y;
    engine::Input::SetScreenSize(int(w), int(h));
    Play();
    const float corner = CornerPoints * w / PhoneWidthPoints;
    const Rect topLeft{0, h - corner, corner, corner}, topRight{w - corner, h - corner, corner, corner};
    const Rect panel = ScreenRectOf("Canvas/Panel");
    EXPECT_FALSE(Overlap(panel, topLeft));
    EXPECT_FALSE(Overlap(panel, topRight));
    EXPECT_GT(panel.y + panel.height, h - corner) << "up at the top, beside them";
    // And the corner buttons themselves, as the scene has them.
    for (const char* button : {"Canvas/SoundSwitch", "Canvas/PauseButton"}) {
        ASSERT_NE(scene.Find(button), nullptr) << button;
        EXPECT_FALSE(Overlap(panel, ScreenRectOf(button))) << button;
    }
}

using ShippedCanvasTest = DayPlayFixture;

TEST_F(ShippedCanvasTest, TheTouchMarkerIsDrawnUnderThePanel) {
    // The canvas draws its children in order: a tap under the panel shows its ring beneath it.
    const engine::Transform& canvas = scene.Find("Canvas")->transform();
    int touch = -1, panel = -1;
    for (int i = 0; i < canvas.ChildCount(); ++i) {
        const std::string& name = canvas.GetChild(i)->sceneObject().Name();
        if (name == "Touch") touch = i;
        if (name == "Panel") panel = i;
    }
    ASSERT_GE(touch, 0);
    ASSERT_GE(panel, 0);
    EXPECT_LT(touch, panel);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedLayoutTest,
                         ::testing::Values(Vec2{540, 960}, Vec2{780, 1688}, Vec2{1080, 1920}),
                         [](const ::testing::TestParamInfo<Vec2>& screen) {
                             return std::to_string(int(screen.param.x)) + "x" + std::to_string(int(screen.param.y));
                         });
