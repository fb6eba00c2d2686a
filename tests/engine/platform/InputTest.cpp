/*
 * Checks how finger and mouse events become the touches and the pointer of a frame. The tests
 * inject events, call BeginFrame to make a frame of them, and only then read the result. Input's
 * state belongs to the whole process, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"

using engine::Input;
using engine::Vec2;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

} // namespace

TEST_F(InputTest, ThePointerFollowsTheFirstFingerWhileASecondComesAndGoes) {
    const Vec2 first{100, 200}, second{400, 800};
    Input::InjectFingerDown(1, first);
    Input::BeginFrame();
    Input::InjectFingerDown(2, second);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::MousePosition(), first) << "a second finger down";
    Input::InjectFingerMove(2, {420, 820});
    // The second finger has already moved in this frame, yet the pointer has to end at this
    // position.
    Input::InjectFingerMove(1, {110, 210});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), (Vec2{110, 210})) << "only the first finger's moves count";
    Input::InjectFingerUp(2, {420, 820});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), (Vec2{110, 210})) << "the second finger up";

    // Once the first finger is up, the one still down leads.
    Input::InjectFingerDown(3, second);
    // Finger 3 went down before the lead lifted, but its press must not pull the pointer over.
    // Only its next move does that.
    Input::InjectFingerUp(1, {120, 220});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), (Vec2{120, 220})) << "the pointer stays where the first touch ended";
    Input::InjectFingerMove(3, {430, 830});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), (Vec2{430, 830}));

    // Within one frame: the lead lifts, and the finger left down leads at once.
    Input::InjectFingerDown(4, {10, 10});
    Input::BeginFrame();
    Input::InjectFingerUp(3, {440, 840});
    Input::InjectFingerMove(4, {20, 20});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), (Vec2{20, 20})) << "a move just after the lead lifted";
    Input::InjectFingerDown(5, {30, 30});
    Input::BeginFrame();
    Input::InjectFingerUp(4, {25, 25});
    // Finger 5 takes the lead when 4 lifts at (25, 25), so its own release at (35, 35) is the last
    // one to place the pointer.
    Input::InjectFingerUp(5, {35, 35});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), (Vec2{35, 35})) << "both lifted in one frame";
}

TEST_F(InputTest, AFingerTakesTheLowestIdNotInUseAndALiftedOneIsFreeTheFrameAfter) {
    // Past one word of ids, to the second and third.
    constexpr int Fingers = 130;
    // With 64 ids to a word, 130 fingers fill two words and reach into a third. The injected
    // numbers start at 1000 to keep them apart from the small ids handed out.
    for (int i = 0; i < Fingers; ++i) Input::InjectFingerDown(1000 + i, {float(i), 0});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), Fingers);
    for (int i = 0; i < Fingers; ++i) EXPECT_EQ(Input::GetTouch(i).fingerId, i);

    // One id from each of the three words is lifted, so the search for a free id has to look in
    // all of them.
    for (int id : {3, 64, 129}) Input::InjectFingerUp(1000 + id, {0, 0});
    Input::InjectFingerDown(5000, {0, 0});
    Input::BeginFrame();
    // The three lifted fingers still count as touches in this frame, which puts the new one at
    // index 130, with the id 130.
    EXPECT_EQ(Input::GetTouch(Fingers).fingerId, Fingers) << "a lifted finger's id is in use while it ends";

    for (int finger : {6000, 6001, 6002, 6003}) Input::InjectFingerDown(finger, {0, 0});
    Input::BeginFrame();
    std::vector<int> ids;
    for (int i = 0; i < Input::TouchCount(); ++i)
        if (Input::GetTouch(i).phase == engine::TouchPhase::Began) ids.push_back(Input::GetTouch(i).fingerId);
    // The freed ids go out lowest first. The fourth finger gets 131, because finger 5000 still
    // holds 130.
    EXPECT_EQ(ids, (std::vector<int>{3, 64, 129, 131}));
}

TEST_F(InputTest, LiftAllReleasesWhatIsDownWhereItIsAndNothingElse) {
    Input::InjectFingerDown(7, {10, 20});
    Input::InjectMouseButton(true, {30, 40});
    Input::BeginFrame();
    Input::InjectFingerMove(7, {15, 25});
    Input::InjectFingerDown(8, {50, 60}); // goes down in the same frame as the lift
    Input::InjectFingerDown(9, {70, 80});
    // A finger whose release is already waiting must not get a second one from LiftAll.
    Input::InjectFingerUp(9, {70, 80}); // already released: lifted once only
    Input::LiftAll();
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 4);
    // Touches stay in the order in which they went down. Finger 7 ends at its moved position (15,
    // 25), not where it was pressed.
    const Vec2 expected[] = {{15, 25}, {30, 40}, {50, 60}, {70, 80}};
    for (int i = 0; i < Input::TouchCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Input::GetTouch(i).phase, engine::TouchPhase::Ended);
        EXPECT_EQ(Input::GetTouch(i).position, expected[i]);
    }
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // An ended touch lasts for one frame, so a second release would show up here.
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0) << "nothing is left down, and nothing released twice";
}
