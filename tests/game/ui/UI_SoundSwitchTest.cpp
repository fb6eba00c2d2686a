// The sound switch in the shipped scene, tapped through the same input path as a finger.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/ShippedSceneFixture.h"
#include "game/data/UserDataManager.h"
#include "game/presentation/SoundManager.h"
#include "game/world/Ripple.h"

using namespace game;

namespace {

class UI_SoundSwitchTest : public ShippedSceneFixture {
protected:
    // Muting is static state of the audio engine and outlives the scene. Without this reset, a
    // test that ends with the sound off would leave later tests in the same process muted.
    void TearDown() override {
        ShippedSceneFixture::TearDown();
        engine::Audio::SetMuted(false);
    }
    // Presses and releases at the switch's centre with a frame after each, so the UI sees a press
    // and then a release, as from a real tap.
    void TapTheSwitch() {
        const engine::Rect r = scene.Find("Canvas/SoundSwitch")->GetComponent<engine::UIRect>()->ScreenRect();
        const engine::Vec2 middle{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine::Input::InjectMouseButton(true, middle);
        Frames(1);
        engine::Input::InjectMouseButton(false, middle);
        Frames(1);
    }
    const engine::Sprite* Icon() const {
        return scene.Find("Canvas/SoundSwitch/Icon")->GetComponent<engine::Image>()->GetSprite();
    }
    // The tests compare sprites by address, which relies on loading the same path again giving the
    // same sprite object.
    static const engine::Sprite* Sprite(const char* path) { return engine::Resources::LoadSprite(path).get(); }
};

} // namespace

TEST_F(UI_SoundSwitchTest, ATapOnTheSpeakerTurnsTheSoundOffAndOnAndRaisesNoRipple) {
    Frames(2);
    ASSERT_TRUE(SoundManager::instance()->IsSoundOn());
    EXPECT_EQ(Icon(), Sprite("Sprites/UI/SoundOn"));
    const engine::Rect r = scene.Find("Canvas/SoundSwitch")->GetComponent<engine::UIRect>()->ScreenRect();
    EXPECT_LT(r.x, 30.0f) << "in the left corner";
    // Screen y grows upwards, so y plus height is the upper edge; it must be within 30 pixels of
    // the top.
    EXPECT_GT(r.y + r.height, engine::Input::ScreenHeight() - 30.0f) << "at the top";

    TapTheSwitch();
    // One tap has to reach four places: the manager's setting, the audio engine, the saved user
    // data and the icon.
    EXPECT_FALSE(SoundManager::instance()->IsSoundOn());
    EXPECT_TRUE(engine::Audio::IsMuted());
    EXPECT_FALSE(UserDataManager::instance()->GetUserEtcInfo().soundOn) << "saved";
    EXPECT_EQ(Icon(), Sprite("Sprites/UI/SoundOff"));
    EXPECT_TRUE(scene.FindComponents<Ripple>().empty()) << "the tap was the switch's, not the sea's";

    // The second tap starts from the muted state, so this covers the way back as well.
    TapTheSwitch();
    EXPECT_TRUE(SoundManager::instance()->IsSoundOn());
    EXPECT_FALSE(engine::Audio::IsMuted());
    EXPECT_EQ(Icon(), Sprite("Sprites/UI/SoundOn"));
}

TEST_F(UI_SoundSwitchTest, TheIconFollowsTheSettingWhoeverChangesIt) {
    // Changed without touching the switch, so the icon can only be right if the switch looks at
    // the setting itself; it gets one frame to do so.
    SoundManager::instance()->SetSoundOn(false); // e.g. the pause popup's switch
    Frames(1);
    EXPECT_EQ(Icon(), Sprite("Sprites/UI/SoundOff"));
}
