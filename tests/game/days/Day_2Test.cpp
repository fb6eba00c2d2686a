/*
 * Plays day 2 in the shipped scene: the raft goes to the island, the castaway shakes the tree,
 * eats the coconuts and returns to the raft for the result. Each test runs twice, once after
 * playing day 1 and once from a saved day 2, so both ways in must lead to the same day. The
 * helpers follow the order of the day, Land, then ShakeTree, then EatOffered for each coconut, and
 * each relies on the one before it. Further tests cover meals that do not match the tree's
 * coconuts, letting go halfway, the place of the ring on screen, and leaving the day at its end or
 * in the middle.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "DayPlayFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/character/MoveController.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserDataManager.h"
#include "game/days/Day_2.h"
#include "game/presentation/CameraFollow.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DayProgressItem.h"
#include "game/world/DropObject.h"
#include "game/world/IslandObject.h"
#include "game/world/MapManager.h"
#include "game/world/TreeObject.h"
#include "support/ExpectNear.h"

using namespace game;
using engine::Vec3;

namespace {

// How day 2 was reached: by playing day 1, or by starting the game at the saved day 2.
enum class Start { Played, Saved };
// GoogleTest finds this by its name and uses it to print the parameter in failure messages.
void PrintTo(Start start, std::ostream* os) { *os << (start == Start::Played ? "played" : "saved"); }

class Day_2Test : public DayPlayFixture, public ::testing::WithParamInterface<Start> {
protected:
    void SetUp() override {
        // The saved day has to be in the store before the base SetUp starts the game, which then
        // begins on day 2.
        if (GetParam() == Start::Saved) UserDataManager::UseStoreInMemory(2);
        DayPlayFixture::SetUp();
        if (HasFatalFailure()) return;
        if (GetParam() == Start::Played) {
            PlayDay1();
            // An ASSERT inside PlayDay1 only returns from PlayDay1, so the failure has to be asked
            // for here before going on.
            if (HasFatalFailure()) return;
            PressNext();
        }
        ASSERT_EQ(progress->CurrentDayNo(), 2);
        // The component is looked up as its base type, and the cast gives the tests access to
        // Island(). A null result stops the test on the next line.
        day = dynamic_cast<Day_2*>(scene.Find("Days/Day_2")->GetComponent<Day>());
        ASSERT_NE(day, nullptr);
    }
    IslandObject* Island() const { return day->Island(); }
    TreeObject* Tree() const { return Island()->GetTreeObject(); }
    engine::SceneObject& Raft() const { return StateObject(CharacterController::Raft); }
    engine::Transform& Model() const { return castaway->Animator()->transform(); }

    // The raft sent against the island from a unit of water off its shore (the island's
    // radius and half the raft's side further out).
    bool Land() {
        // The centres start 6.8 apart. Shore and raft together take 5.8 of that, which leaves 1
        // unit of water, about a third of a second at Drive's speed of 3. The day has to be at
        // step 0, since landing is what brings it to step 1.
        return Drive(Raft(), Island()->transform().Position(), 4.5f + 1.3f + 1.0f,
                     [&] { return progress->CurrentDayProgressNo() == 1; });
    }
    // Waits for the walk ashore, then holds the bubble on the tree until it is shaken.
    bool ShakeTree() {
        // The bubble appears only when the walk ashore is done. The point held is 1.5 above the
        // tree's origin, and the hold lasts until the step changes, not for a fixed time.
        if (!PlayUntil([&] { return TouchBubble().sceneObject().ActiveSelf(); })) return false;
        return Hold(Tree()->transform(), 1.5f, [&] { return progress->CurrentDayProgressNo() == 2; });
    }
    // Waits for the next coconut on offer and holds its bubble until the castaway eats it.
    bool EatOffered() {
        if (!PlayUntil([&] { return TouchBubble().sceneObject().ActiveSelf(); })) return false;
        // The target is read after the bubble is up, since it changes with each coconut. This
        // returns when the eating starts, so the coconut is then still in the hand.
        engine::Transform* coconut = TouchBubble().Target();
        return coconut && Hold(*coconut, 0.0f, [&] { return State() == "Eating"; });
    }

    engine::Transform* CameraTarget() const {
        return engine::Camera::Main()->GetComponent<CameraFollow>()->target.Get();
    }
    bool Ripples() const { return GameManager::instance()->EnableRipple; }
    std::string Count(int slot) const { return ui->UI_DayProgress()->Item(slot)->ProgressText()->GetText(); }
    // What is seen from here on.
    void Forget() {
        // Each list starts with the present value instead of empty, because Note compares with the
        // last entry. What is showing now becomes the first entry, and only changes are added
        // after it.
        states = {State()};
        faces = {Face()};
        speeches = {Speech()};
    }

    Day_2* day = nullptr;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Reached, Day_2Test, ::testing::Values(Start::Played, Start::Saved),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             // These become part of the test names, where GoogleTest takes only
                             // letters, digits and underscores.
                             return info.param == Start::Played ? "ByPlayingDay1" : "FromTheSavedDay";
                         });

TEST_P(Day_2Test, TheIslandRisesAheadAndTheArrowPointsTheRaftToIt) {
    ASSERT_NE(Island(), nullptr);
    const Vec3 at = Island()->transform().Position();
    EXPECT_GE(at.z, 0.0f) << "never behind the world's origin";
    const float radius = GameManager::instance()->ObjectGenerator()->MaxGenerateRadius();
    // The island lies in a ring around the world's origin, 5 to 6 times the generator's radius
    // away. With a radius of 10, that would be 50 to 60 units. The 0.01 allows for rounding.
    EXPECT_GE(at.Length(), 5.0f * radius - 0.01f);
    EXPECT_LE(at.Length(), 6.0f * radius + 0.01f);
    // Has to be read before any more frames are played: 60 frames later, the island is at full
    // size.
    EXPECT_LT(Island()->transform().LocalScale().x, 0.5f) << "it grows out of the sea";
    Play(60);
    EXPECT_NEAR(Island()->transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(scene.Find("Canvas/DirectionArrow")->ActiveSelf());
    engine::Text& tutorial = *scene.Find("Canvas/Tutorial")->GetComponent<engine::Text>();
    EXPECT_TRUE(tutorial.sceneObject().ActiveSelf());
    EXPECT_EQ(tutorial.GetText(), "Go to the island");
    // Aboard as day 1's end leaves them, however the day was reached.
    EXPECT_EQ(castaway->CharacterState(), CharacterState::InRaft);
    EXPECT_FALSE(Kinematic(CharacterController::Raft)) << "ripples push the raft to the island";
    EXPECT_TRUE(Raft().ActiveSelf());
    ExpectNear(Raft().transform().LocalScale(), Vec3{1, 1, 1}, 1e-4f);
    ExpectNear(Raft().transform().Forward(), Vec3{0, 0, -1}, 1e-2f);
    // The water body is switched off and kinematic while the castaway stands on the raft, so it
    // takes no part in the ride.
    EXPECT_FALSE(StateObject(CharacterController::WaterBody).ActiveSelf());
    EXPECT_TRUE(Kinematic(CharacterController::WaterBody));
    EXPECT_EQ(Model().Parent(), Raft().transform().Find("Deck")) << "standing on the deck";
    // Height is checked on its own and then set to 0, so that the length below measures only the
    // distance from the raft's middle along the water.
    Vec3 offset = Model().Position() - Raft().transform().Position();
    EXPECT_NEAR(offset.y, 0.7f, 0.01f) << "on the deck's height";
    offset.y = 0.0f;
    EXPECT_LT(offset.Length(), 0.5f) << "in the raft's middle";
    ExpectNear(Model().Forward(), Raft().transform().Forward(), 1e-3f);
    EXPECT_EQ(CameraTarget(), &Raft().transform());
    EXPECT_EQ(Face(), "Happy02");
    EXPECT_FALSE(PopupOpen());
    // Only the last record is compared, because the run that played day 1 has that day's records
    // in front of it.
    EXPECT_EQ(Records().back(), (std::pair<std::string, std::string>{"2", "0"}));
}

TEST_P(Day_2Test, TheDayGoesAshoreShakesTheTreeEatsTheCoconutsAndDancesBackOnTheRaft) {
    // Drops what day 1 left in the lists, so that both runs can be compared with the same lists at
    // the end.
    Forget();
    ASSERT_TRUE(Land()) << "the raft never touched the island";
    EXPECT_FALSE(scene.Find("Canvas/Tutorial")->ActiveSelf());
    EXPECT_FALSE(scene.Find("Canvas/DirectionArrow")->ActiveSelf());
    EXPECT_TRUE(Kinematic(CharacterController::Raft)) << "the raft stays at the shore";
    // The camera follows the castaway for the walk ashore, turns to the tree once the bubble is
    // up, and is back on the castaway when they dance on the raft.
    EXPECT_EQ(CameraTarget(), &Model());

    // Ashore, the bubble waits on the tree and the sea is still.
    ASSERT_TRUE(PlayUntil([&] { return TouchBubble().sceneObject().ActiveSelf(); }));
    EXPECT_EQ(TouchBubble().Target(), &Tree()->transform());
    EXPECT_TRUE(Model().IsChildOf(Island()->transform()));
    EXPECT_EQ(Speech(), "XD");
    EXPECT_FALSE(Ripples());
    EXPECT_EQ(CameraTarget(), &Tree()->transform());

    // Held while the castaway walks up: nothing fills until they stand by the tree.
    MoveController& walker = *castaway->MoveController();
    bool filledOnTheWay = false;
    // Fetched before the shake, while the coconuts still hang on the tree; the meal is expected to
    // follow this order.
    const std::vector<DropObject*> coconuts = Tree()->GetDropObjectAll();
    ASSERT_EQ(coconuts.size(), 3u);
    ASSERT_TRUE(Hold(Tree()->transform(), 1.5f, [&] {
        // Gathered with |= over the whole hold, so one frame that fills while the castaway is
        // walking is enough to fail the check afterwards.
        filledOnTheWay |= walker.Moving() && TouchBubble().CurTime() > 0.0f;
        return progress->CurrentDayProgressNo() == 2;
    }));
    EXPECT_FALSE(filledOnTheWay);
    EXPECT_EQ(Speech(), "Laugh");
    for (DropObject* coconut : coconuts) EXPECT_FALSE(coconut->Rigidbody()->IsKinematic()) << "the coconuts fall";
    const double shaken = engine::Time::time;

    // The meal, one coconut at a time, in the tree's order.
    for (size_t i = 0; i < coconuts.size(); ++i) {
        // Adds the coconut's index to the message of any check that fails within the loop.
        SCOPED_TRACE(i);
        ASSERT_TRUE(PlayUntil([&] { return TouchBubble().sceneObject().ActiveSelf(); }));
        if (i == 0) {
            // The tolerance of 2.5 frames, about 0.04 seconds, takes in the frame Hold plays after
            // letting go and the frame in which the bubble is noticed.
            EXPECT_NEAR(engine::Time::time - shaken, 1.0, 2.5 / 60.0) << "a second after the shake";
        }
        EXPECT_EQ(TouchBubble().Target(), &coconuts[i]->transform());
        ASSERT_TRUE(Hold(coconuts[i]->transform(), 0.0f, [&] { return State() == "Eating"; }));
        EXPECT_TRUE(coconuts[i]->transform().IsChildOf(*castaway->rightHand.Get())) << "in the right hand";
        EXPECT_TRUE(coconuts[i]->Rigidbody()->IsKinematic());
        ExpectNear(coconuts[i]->transform().LocalScale(), Vec3{2, 2, 2}, 1e-5f);
        EXPECT_NEAR(Model().LocalEulerAngles().y, 90.0f, 0.01f);
        ASSERT_TRUE(PlayUntil([&] { return State() == "Dance2"; }));
        EXPECT_FALSE(coconuts[i]->sceneObject().ActiveSelf()) << "eaten";
        if (i + 1 < coconuts.size()) {
            // Slot 2 is the meal, and it shows how many are still to be eaten: "2" after the first
            // of three coconuts, "1" after the second. After the last one the step is complete, so
            // the text is not checked.
            EXPECT_EQ(Count(2), std::to_string(coconuts.size() - i - 1));
        }
    }

    // Back onto the raft.
    ASSERT_TRUE(PlayUntil([&] { return State() == "Dance"; }));
    // The dance begins on arrival at the raft, so the popup's two seconds are measured from here.
    const double arrived = engine::Time::time;
    EXPECT_TRUE(Model().IsChildOf(Raft().transform()));
    EXPECT_FALSE(Kinematic(CharacterController::Raft));
    EXPECT_TRUE(Ripples());
    EXPECT_EQ(CameraTarget(), &Model());
    EXPECT_NEAR(Model().LocalEulerAngles().y, 180.0f, 0.01f);
    ASSERT_TRUE(PlayUntil([&] { return PopupOpen(); }, 200));
    EXPECT_NEAR(engine::Time::time - arrived, 2.0, 1.5 / 60.0);
    EXPECT_EQ(scene.Find("Canvas/ResultPopup/Card/DayText")->GetComponent<engine::Text>()->GetText(), "DAY 2");

    // Day 1's dance goes on into day 2; a day started afresh starts idle, with nothing said.
    EXPECT_EQ(states.front(), GetParam() == Start::Played ? "Dance" : "Idle");
    // The two runs differ only in this first entry, which was checked just above. Setting it to
    // the same value lets one expected list serve both.
    states.front() = "Dance";
    // The run from the saved day starts in silence, so its list is "", XD, Laugh, XD, Laugh.
    // Without the empty entry it equals the other run's list, which begins with the XD left over
    // from day 1.
    if (GetParam() == Start::Saved && speeches.front().empty()) speeches.erase(speeches.begin());
    // The first row is the walk ashore, the walk to the tree and the shake. Each row after it is
    // one coconut: walk up, wait, eat, dance. After the last coconut the castaway walks off to the
    // raft without an idle in between.
    EXPECT_EQ(states, (Seen{"Dance",   "Walking", "Idle",   "Walking", "Shaking", "Idle", //
                            "Walking", "Idle",    "Eating", "Dance2",  "Idle",            //
                            "Walking", "Idle",    "Eating", "Dance2",  "Idle",            //
                            "Walking", "Idle",    "Eating", "Dance2",  "Walking", "Dance"}));
    EXPECT_EQ(faces, (Seen{"Happy02", "Angly01", "Happy02", "Happy01", "Sad02", "Happy01", "Sad02", "Happy01", "Sad02",
                           "Happy01", "Happy02"}));
    // The XD at the tree follows day 1's last speech, XD; each coconut's XD follows the last.
    EXPECT_EQ(speeches, (Seen{"XD", "Laugh", "XD", "Laugh"}));
    const StageRecordList records = Records();
    // The last four records are day 2's steps 0 to 3. The run that played day 1 has more in front
    // of them, so the list is compared from its end.
    EXPECT_EQ(StageRecordList(records.end() - 4, records.end()),
              (StageRecordList{{"2", "0"}, {"2", "1"}, {"2", "2"}, {"2", "3"}}));
}

TEST_P(Day_2Test, AfterBothDaysTheNextDayIsDay1WithTheCastawayAdriftAtTheStartAgain) {
    ASSERT_TRUE(Land());
    // These references turn false once their object is removed, so they can still be asked after
    // the day is left. A plain pointer would dangle by then.
    std::vector<engine::Ref<DropObject>> coconuts;
    for (DropObject* coconut : Tree()->GetDropObjectAll()) coconuts.emplace_back(coconut);
    ASSERT_TRUE(ShakeTree());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(EatOffered()) << "coconut " << i;
    ASSERT_TRUE(PlayUntil([&] { return PopupOpen(); }));
    const engine::Ref<IslandObject> island(Island());
    // Eating only switches a coconut off. That they still exist here gives the check after the
    // button its meaning.
    for (const engine::Ref<DropObject>& coconut : coconuts) EXPECT_TRUE(coconut) << "eaten, not yet gone";
    // The sea's tiles as a long drift would leave them, far from the start.
    for (const engine::Ref<Map>& map : MapManager::instance()->CurrentEnterMapList())
        map->transform().SetPosition({60.0f, 0.0f, 60.0f});

    // Day 2 is the table's last day, so the popup's button leads back to day 1.
    PressNext();
    EXPECT_FALSE(island) << "leaving day 2 removes its island";
    for (const engine::Ref<DropObject>& coconut : coconuts) EXPECT_FALSE(coconut) << "and the coconuts eaten there";
    EXPECT_EQ(progress->CurrentDayNo(), 1);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(castaway->CharacterState(), CharacterState::InWater);
    EXPECT_FALSE(Raft().ActiveSelf());
    engine::SceneObject& water = StateObject(CharacterController::WaterBody);
    EXPECT_FALSE(Kinematic(CharacterController::WaterBody));
    ExpectNear(water.transform().Position(), Vec3{}, 0.05f);
    ExpectNear(water.transform().Forward(), Vec3{0, 0, -1}, 1e-3f);
    EXPECT_TRUE(Model().IsChildOf(water.transform()));
    ExpectNear(Model().LocalPosition(), Vec3{}, 1e-4f);
    // The camera is back over the castaway, and the tile under them is the one the sea is laid around.
    const engine::Transform& camera = engine::Camera::Main()->transform();
    // The direction from the camera to the castaway has to match where the camera looks, so it
    // must have both moved and turned back from the raft.
    ExpectNear(camera.Forward(), (water.transform().Position() - camera.Position()).Normalized(), 1e-3f);
    const std::vector<engine::Ref<Map>>& tiles = MapManager::instance()->CurrentEnterMapList();
    // Exactly one tile counts as entered. The tiles moved to 60, 60 above must have been laid out
    // again for it to lie under the castaway.
    ASSERT_EQ(tiles.size(), 1u);
    ExpectNear(tiles[0]->transform().Position(),
               Vec3{water.transform().Position().x, 0.0f, water.transform().Position().z}, 0.05f);
    EXPECT_EQ(scene.Find("Canvas/Tutorial")->GetComponent<engine::Text>()->GetText(), "MAKE RIPPLE!!\nAnd\nPush away");
    EXPECT_EQ(ui->UI_SpeechBubble()->SpeechTypeList(),
              (std::vector{SpeechType::Help, SpeechType::Sad, SpeechType::Lifesaver}));
    EXPECT_EQ(Face(), "Sad03");
    EXPECT_EQ(Records().back(), (std::pair<std::string, std::string>{"1", "0"}));

    // And day 1 plays again to its end.
    PlayDay1();
}

TEST_P(Day_2Test, AMealShorterThanTheTreesCoconutsEndsWithItsLastAndLeavesTheRest) {
    // The meal asks for two; the tree bears three.
    ASSERT_EQ(DataManager::instance()->BuildDayTable(
                  CSVReader::ParseData("No,Action01,Ref11,Ref12,Action02,Ref21,Ref22,Action03,Ref31,Ref32\n"
                                       "1,0,1,1,0,0,5,1,2,1\n"
                                       "2,2,8,1,3,9,1,4,7,2\n")),
              std::nullopt);
    // Day 2 is started again after the table is replaced, so that it runs on the new rows. The
    // island and coconuts are fetched after this, because they belong to the day just started.
    progress->SetDay(2);
    ASSERT_TRUE(Land());
    const std::vector<DropObject*> coconuts = Tree()->GetDropObjectAll();
    ASSERT_EQ(coconuts.size(), 3u);
    // The coconuts are offered in the tree's order, so with a meal of two the one at index 2 is
    // left over.
    const engine::Ref<DropObject> left(coconuts[2]);
    ASSERT_TRUE(ShakeTree());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(EatOffered()) << "coconut " << i;
    ASSERT_TRUE(PlayUntil([&] { return State() == "Dance"; })) << "the castaway never went back to the raft";
    EXPECT_TRUE(Model().IsChildOf(Raft().transform()));
    EXPECT_FALSE(TouchBubble().sceneObject().ActiveSelf()) << "no third coconut is offered";
    EXPECT_EQ(progress->CurrentDayProgressNo(), 3) << "the meal's row is done";
    // Has to hold before the next line looks into the object: the coconut must be left uneaten,
    // not removed.
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->sceneObject().ActiveSelf()) << "the third coconut is not eaten";
    ASSERT_TRUE(PlayUntil([&] { return PopupOpen(); }, 200));
    EXPECT_EQ(Records().back(), (std::pair<std::string, std::string>{"2", "3"}));
}

// Let go before the tree is shaken, the castaway stops shaking and the ring keeps what
// it had filled; held again, it fills the rest.
TEST_P(Day_2Test, LettingGoOfTheTreeMidHoldStopsTheShakeAndTheRingWaits) {
    ASSERT_TRUE(Land());
    ASSERT_TRUE(PlayUntil([&] { return TouchBubble().sceneObject().ActiveSelf(); }));
    // Stops a little after one second of the three that the ring needs, so the tree is not shaken
    // yet.
    ASSERT_TRUE(Hold(Tree()->transform(), 1.5f, [&] { return TouchBubble().CurTime() > 1.0f; }));
    EXPECT_EQ(progress->CurrentDayProgressNo(), 1) << "not shaken yet";
    // Read after Hold has let go and played its last frame, so the value is the one the ring has
    // to keep.
    const float kept = TouchBubble().CurTime();
    Play(60);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(TouchBubble().CurTime(), kept) << "no filling while let go";
    EXPECT_TRUE(TouchBubble().sceneObject().ActiveSelf());
    EXPECT_EQ(progress->CurrentDayProgressNo(), 1);

    int held = 0;
    ASSERT_TRUE(Hold(Tree()->transform(), 1.5f, [&] {
        // Counts the frames spent shaking in this second hold only. If 1.02 seconds were kept,
        // 1.98 are left, which is about 119 frames. PlayUntil asks once more after its loop ends,
        // so the count may be one too high, and the tolerance of 2 takes that in.
        held += State() == "Shaking" ? 1 : 0;
        return progress->CurrentDayProgressNo() == 2;
    }));
    EXPECT_NEAR(held, (3.0f - kept) * 60.0f, 2.0f) << "the rest of the three seconds";
}

TEST_P(Day_2Test, ATreeWithFewerCoconutsThanTheMealAsksForEndsTheMealWithItsLastAndTheDayGoesOn) {
    // The meal asks for five; the tree bears three.
    ASSERT_EQ(DataManager::instance()->BuildDayTable(
                  CSVReader::ParseData("No,Action01,Ref11,Ref12,Action02,Ref21,Ref22,Action03,Ref31,Ref32\n"
                                       "1,0,1,1,0,0,5,1,2,1\n"
                                       "2,2,8,1,3,9,1,4,7,5\n")),
              std::nullopt);
    progress->SetDay(2);
    ASSERT_TRUE(Land());
    ASSERT_TRUE(ShakeTree());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(EatOffered()) << "coconut " << i;
    // The tree runs out after three of five, so the way back to the raft cannot depend on the
    // meal's step being complete.
    ASSERT_TRUE(PlayUntil([&] { return State() == "Dance"; })) << "the castaway never went back to the raft";
    EXPECT_TRUE(Model().IsChildOf(Raft().transform()));
    EXPECT_FALSE(TouchBubble().sceneObject().ActiveSelf()) << "no fourth coconut is offered";
    ASSERT_TRUE(PlayUntil([&] { return PopupOpen(); }, 200));
    // The step stays at 2 with three eaten, the panel shows 5 - 3 = 2 still to go, and no record
    // of step 3 is written, yet the popup opens.
    EXPECT_EQ(progress->CurrentDayProgressNo(), 2) << "the meal's row is not done";
    EXPECT_EQ(progress->CurrentGetCount(), 3);
    EXPECT_EQ(Count(2), "2");
    EXPECT_EQ(Records().back(), (std::pair<std::string, std::string>{"2", "2"}));

    PressNext();
    EXPECT_EQ(progress->CurrentDayNo(), 1) << "the game goes on after the short meal";
}

TEST_P(Day_2Test, TheHoldRingSitsOnWhatIsHeldClearOfTheSpeech) {
    // Whenever the ring is up, and the castaway says something, the two keep apart.
    auto apart = [&] {
        // False means only that the ring never came up. Where it sits is checked with EXPECT, so
        // one bad position is reported and the day still plays on to the next ring.
        if (!PlayUntil([&] { return TouchBubble().sceneObject().ActiveSelf(); })) return false;
        Play(30); // grown in, and the castaway turned to it
        const engine::Rect ring = scene.Find("Canvas/TouchBubble/Back")->GetComponent<engine::UIRect>()->ScreenRect();
        const engine::Vec3 held = engine::Camera::Main()->WorldToScreenPoint(TouchBubble().Target()->Position());
        EXPECT_TRUE(ring.Contains({held.x, held.y})) << "on what is held, not above it";
        const std::string said = Speech();
        // Without a speech on screen there is nothing the ring could cover.
        if (said.empty()) return true;
        const engine::Rect speech =
            scene.Find("Canvas/SpeechBubble/Bubble/" + said)->GetComponent<engine::UIRect>()->ScreenRect();
        // Two rectangles meet only if they overlap both across and up and down. A ring from 100 to
        // 200 and a speech from 150 to 250 across are still apart if one ends above where the
        // other begins.
        EXPECT_FALSE(ring.x < speech.x + speech.width && speech.x < ring.x + ring.width &&
                     ring.y < speech.y + speech.height && speech.y < ring.y + ring.height)
            << "the ring over " << TouchBubble().Target()->sceneObject().Name() << " meets the speech " << said;
        return true;
    };
    ASSERT_TRUE(Land());
    ASSERT_TRUE(apart());
    ASSERT_TRUE(ShakeTree());
    for (int i = 0; i < 3; ++i) {
        // Looked at before the hold, while the ring is up and the coconut still lies where it is
        // offered.
        ASSERT_TRUE(apart()) << "coconut " << i;
        ASSERT_TRUE(EatOffered()) << "coconut " << i;
    }
}

TEST_P(Day_2Test, ANewGameInTheMiddleOfTheMealGoesBackToAFreshDay1) {
    ASSERT_TRUE(Land());
    ASSERT_TRUE(ShakeTree());
    // EatOffered returns as the eating starts, so the new game comes while the coconut is in the
    // hand and the meal is unfinished.
    ASSERT_TRUE(EatOffered());
    ASSERT_FALSE(castaway->rightHand->Children().empty()) << "a coconut in the hand";
    const engine::Ref<IslandObject> island(Island());

    GameManager::instance()->NewGame();
    Play();
    EXPECT_EQ(progress->CurrentDayNo(), 1);
    EXPECT_FALSE(island);
    EXPECT_TRUE(castaway->rightHand->Children().empty()) << "nothing left in the hand";
    EXPECT_FALSE(TouchBubble().sceneObject().ActiveSelf());
    EXPECT_TRUE(Ripples());
    EXPECT_EQ(castaway->CharacterState(), CharacterState::InWater);
    EXPECT_FALSE(castaway->MoveController()->Moving());
    // Ten seconds at 60 frames a second, well past the two seconds between the dance and the
    // popup. Anything day 2 still had waiting would show itself in this time.
    Play(600);
    EXPECT_FALSE(PopupOpen()) << "the meal's day did not come back to end";
    EXPECT_EQ(progress->CurrentDayNo(), 1);
    // Day 1 also has to be playable to its end, which shows that nothing from the broken-off meal
    // holds the castaway back.
    PlayDay1();
}
