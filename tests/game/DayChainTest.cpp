/*
 * The shipped scene is played through the first steps of day 1: a lifesaver, then a log, is placed
 * beside the castaway and driven in by taps on the sea. The fixture stops the object generator and
 * supplies the placing, tapping and record-reading helpers. The test then follows each catch
 * through the progress manager, the slots on the panel and the events file. The steps depend on
 * each other, since the log is asked for only after the lifesaver has been caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "ShippedSceneFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/days/DayProgressManager.h"
#include "game/presentation/GetEffect.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DayProgressItem.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectManager.h"
#include "support/StageRecords.h"

using namespace game;
using engine::Vec3;

namespace {

// Objects of the kind the day asks for, brought to the castaway by taps on the sea.
class DayChainTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that method, so without this check
        // the lines below would run on a scene that failed to load.
        if (HasFatalFailure()) return;
        panel = UIManager::instance()->UI_DayProgress();
        ASSERT_NE(panel, nullptr);
        // The generator's own objects would get in the way of the ones placed here.
        GameManager::instance()->ObjectGenerator()->StopGenerate();
        Frames(60);
    }
    // A still object of the kind, three units beside the castaway.
    FlowObject* Beside(ObjectType kind) {
        auto* flow = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(kind));
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null goes back for the caller to assert on.
        EXPECT_NE(flow, nullptr);
        if (!flow) return nullptr;
        flow->Initialize({Vec3{}});
        flow->Rigidbody()->SetAngularVelocity({});
        const Vec3 home = castaway->GetPosition();
        flow->transform().SetPosition({home.x + 3.0f, 0.1f, home.z});
        return flow;
    }
    // Taps the sea just beyond the object, away from the castaway, until done() or a
    // few seconds have passed.
    template <class Done> bool TapBeyondUntil(FlowObject& object, Done done) {
        // At most 12 taps of 30 frames each, 360 frames in all. The condition is tested before
        // each frame, so nothing moves on once it holds.
        for (int tap = 0; tap < 12; ++tap) {
            const Vec3 at = object.transform().Position(), home = castaway->GetPosition();
            Vec3 away = at - home;
            away.y = 0.0f;
            // The direction is flattened and worked out anew for each tap, as both bodies move. An
            // object 3 units from the castaway is tapped 4.5 units out, on the same line.
            TouchSeaAt(at + away.Normalized() * 1.5f);
            for (int i = 0; i < 30; ++i) {
                if (done()) return true;
                Frames(1);
            }
        }
        return done();
    }
    std::string Count(int slot) const { return panel->Item(slot)->ProgressText()->GetText(); }
    // Reads the file again on each call, so records written since the last look are seen.
    bool HasRecord(const std::string& day, const std::string& step) const {
        const StageRecordList records = ReadStageRecords(eventsFile);
        return std::find(records.begin(), records.end(), std::pair(day, step)) != records.end();
    }

    UI_DayProgress* panel = nullptr;
};

} // namespace

TEST_F(DayChainTest, ALifesaverAndThenALogTappedIntoTheCastawayAdvanceTheDay) {
    DayProgressManager& progress = *DayProgressManager::instance();
    ASSERT_EQ(progress.CurrentDayNo(), 1);
    ASSERT_TRUE(progress.IsPickItem(ObjectType::Lifesaver)) << "day 1 begins with a lifesaver";
    EXPECT_TRUE(HasRecord("1", "0"));
    EXPECT_FALSE(panel->Item(0)->CheckObject()->ActiveSelf());

    FlowObject* lifesaver = Beside(ObjectType::Lifesaver);
    ASSERT_NE(lifesaver, nullptr);
    ASSERT_TRUE(TapBeyondUntil(*lifesaver, [&] { return progress.CurrentDayProgressNo() == 1; }))
        << "the lifesaver never reached the castaway";
    EXPECT_TRUE(HasRecord("1", "1")) << "the step advance is in the events file";
    EXPECT_TRUE(panel->Item(0)->CheckObject()->ActiveSelf()) << "the first slot is ticked";
    ASSERT_TRUE(progress.IsPickItem(ObjectType::Log));
    EXPECT_EQ(Count(1), "5");

    FlowObject* log = Beside(ObjectType::Log);
    ASSERT_NE(log, nullptr);
    // The effect on the log marks the catch; the count changes only at the end of the flight that
    // follows.
    ASSERT_TRUE(TapBeyondUntil(*log, [&] { return log->GetComponent<GetEffect>() != nullptr; }))
        << "the log never reached the castaway";
    EXPECT_EQ(Count(1), "5") << "a log counts when it lands in its slot";
    engine::Camera* uiCamera = nullptr;
    for (engine::Camera* camera : scene.FindComponents<engine::Camera>())
        if (camera != engine::Camera::Main()) uiCamera = camera;
    ASSERT_NE(uiCamera, nullptr);
    // The camera follows the castaway, who drifts off while the log flies.
    castaway->Rigidbody()->SetVelocity({4, 0, 0});
    const Vec3 cameraBefore = engine::Camera::Main()->transform().Position();
    // One frame at a time, so that the loop stops on the frame the count rises and the positions
    // compared below are those of the landing.
    for (int i = 0; i < 40 && progress.CurrentGetCount() == 0; ++i) Frames(1);
    EXPECT_GT(Vec3::Distance(engine::Camera::Main()->transform().Position(), cameraBefore), 0.02f)
        << "the camera moved during the flight";
    ASSERT_EQ(progress.CurrentGetCount(), 1);
    EXPECT_EQ(Count(1), "4") << "the slot shows the new missing count";
    // The log is seen by the main camera and the slot by the other one, so their world positions
    // cannot be compared directly; both are turned into screen pixels first.
    const Vec3 landed = engine::Camera::Main()->WorldToScreenPoint(log->transform().Position());
    const Vec3 slot = uiCamera->WorldToScreenPoint(panel->GetPosition(1));
    EXPECT_NEAR(landed.x, slot.x, 1.0f);
    EXPECT_NEAR(landed.y, slot.y, 1.0f);
    EXPECT_NEAR(log->transform().LocalScale().x, 0.5f, 1e-4f);
    EXPECT_FALSE(log->sceneObject().ActiveSelf()) << "back in the pool";
    // Four logs are still missing, so the step has not advanced.
    EXPECT_FALSE(HasRecord("1", "2"));
}
