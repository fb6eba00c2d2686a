/*
 * Plays the first day through the fixture and checks what celebrates progress: a splash and a
 * popping check mark for a catch, a popping icon for a counted log, confetti before the popup at
 * the end. Each test first asserts that the effect or animation is absent, then causes the event
 * and looks again, so leftovers from the day's start can't pass for the result. Effects are found
 * by scanning the scene, slot animations by their path under the panel.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/days/DayPlayFixture.h"
#include "game/presentation/Effect.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DayProgressItem.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"

using namespace game;
using engine::Vec3;

namespace {

class CelebrationTest : public DayPlayFixture {
protected:
    // The effects of a type playing now, with particles in the air.
    std::vector<Effect*> Playing(EffectType type) const {
        std::vector<Effect*> found;
        for (Effect* effect : scene.FindComponents<Effect>()) {
            const auto* particles = effect->GetComponent<engine::ParticleSystem>();
            // An active effect with no live particles is left out, so one that has not emitted yet
            // or has died away doesn't count as playing. The null test must stay ahead of the
            // dereference.
            if (effect->EffectType() == type && effect->sceneObject().ActiveInHierarchy() && particles &&
                !particles->Particles().empty())
                found.push_back(effect);
        }
        return found;
    }
    engine::Animation& SlotAnimation(int slot, const char* part) const {
        // Slot 0 with "Check" gives "Canvas/Panel/Slot0/Check". Neither lookup is tested for null,
        // so the object and its Animation must exist in the scene.
        return *scene.Find("Canvas/Panel/Slot" + std::to_string(slot) + "/" + part)->GetComponent<engine::Animation>();
    }
};

} // namespace

TEST_F(CelebrationTest, ACaughtLifesaverSplashesWhereItIsCaughtAndItsCheckPops) {
    Play(30); // the pops of the day's start are over
    ASSERT_TRUE(Playing(EffectType::Splash).empty());
    ASSERT_FALSE(SlotAnimation(0, "Check").IsPlaying());
    // A lifesaver drifting into the castaway from their right.
    auto* lifesaver = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(ObjectType::Lifesaver));
    ASSERT_NE(lifesaver, nullptr);
    const Vec3 castawayAt = castaway->GetPosition();
    lifesaver->transform().SetPosition(castawayAt + Vec3{2.5f, 0.0f, 0.0f});
    lifesaver->Initialize({Vec3{-3.0f, 0.0f, 0.0f}});
    Vec3 caughtAt;
    ASSERT_TRUE(PlayUntil([&] {
        // Stored before the progress test, so the last value is the position at the very check
        // that saw the step counted.
        caughtAt = lifesaver->transform().Position();
        return progress->CurrentDayProgressNo() == 1;
    })) << "the lifesaver never reached the castaway";

    const std::vector<Effect*> splashes = Playing(EffectType::Splash);
    ASSERT_EQ(splashes.size(), 1u) << "one splash for one catch";
    const Vec3 at = splashes.front()->transform().Position();
    EXPECT_LT(Vec3::Distance(at, caughtAt), 0.5f) << "where the lifesaver was caught";
    // The lifesaver starts 2.5 units away, so a splash left at its starting point would fail this
    // bound.
    EXPECT_LT(Vec3::Distance(at, castawayAt), 2.0f);
    EXPECT_TRUE(SlotAnimation(0, "Check").IsPlaying()) << "the finished step's check mark pops";
}

TEST_F(CelebrationTest, ACountedLogPopsItsSlotsIcon) {
    Bring(); // the lifesaver's step
    Play(30);
    ASSERT_FALSE(SlotAnimation(1, "Icon").IsPlaying());
    // Counted directly, with no log in the world, so the pop can only come from the count.
    progress->PickItem(ObjectType::Log);
    EXPECT_EQ(ui->UI_DayProgress()->Item(1)->ProgressText()->GetText(), "4");
    EXPECT_TRUE(SlotAnimation(1, "Icon").IsPlaying());
    EXPECT_FALSE(SlotAnimation(0, "Icon").IsPlaying()) << "only the counting slot";
}

TEST_F(CelebrationTest, TheFinishedDayThrowsConfettiBeforeThePopup) {
    Bring();
    Bring();
    engine::SceneObject& raft = StateObject(CharacterController::Raft);
    ASSERT_TRUE(Drive(StateObject(CharacterController::WaterBody), raft.transform().Position(), 2.6f,
                      [&] { return progress->CurrentDayProgressNo() == 3; }));
    ASSERT_TRUE(Playing(EffectType::Confetti).empty()) << "not before the day is won";
    // Stops at whichever comes first; waiting for confetti alone would hide a popup that opened
    // earlier.
    ASSERT_TRUE(PlayUntil([&] { return !Playing(EffectType::Confetti).empty() || PopupOpen(); }));
    ASSERT_FALSE(PopupOpen()) << "the confetti comes first";
    const std::vector<Effect*> confetti = Playing(EffectType::Confetti);
    ASSERT_EQ(confetti.size(), 1u);
    const Vec3 thrown = confetti.front()->transform().Position();
    EXPECT_LT(Vec3::Distance(thrown, castaway->GetPosition()), 1.0f) << "over the castaway";
    EXPECT_TRUE(PlayUntil([&] { return PopupOpen(); }));
}
