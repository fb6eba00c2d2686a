#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderScale.h"

using namespace engine;

namespace {

constexpr float Budget = 1.0f / 60.0f;

RenderScaleChooser::Settings Tuning() {
    RenderScaleChooser::Settings s;
    s.minScale = 0.5f;
    s.step = 0.1f;
    s.slowFactor = 1.25f;
    s.fastFactor = 1.1f;
    s.windowFrames = 30;
    s.upWindows = 4;
    s.maxUpWindows = 32;
    return s;
}

// Runs whole windows of frames whose time the callback gives from the scale drawn at.
template <class FrameTime> float RunWindows(RenderScaleChooser& chooser, int windows, FrameTime frameTime) {
    for (int i = 0; i < windows * Tuning().windowFrames; ++i) chooser.Frame(frameTime(chooser.Scale()), Budget);
    return chooser.Scale();
}

} // namespace

TEST(RenderScaleTest, FramesWithinBudgetKeepEveryPixel) {
    RenderScaleChooser chooser(Tuning());
    EXPECT_EQ(RunWindows(chooser, 200, [](float) { return Budget; }), 1.0f);
}

// Frames a little over budget: a step down each window while they stay over, and never
// below the smallest scale.
TEST(RenderScaleTest, SlowFramesStepDownAWindowAtATimeToTheSmallest) {
    RenderScaleChooser chooser(Tuning());
    const auto slow = [](float) { return 1.3f * Budget; };
    for (int i = 0; i < Tuning().windowFrames - 1; ++i) EXPECT_EQ(chooser.Frame(slow(1.0f), Budget), 1.0f);
    EXPECT_NEAR(chooser.Frame(slow(1.0f), Budget), 0.9f, 1e-5f) << "a window's last frame decides";
    EXPECT_NEAR(RunWindows(chooser, 3, slow), 0.6f, 1e-5f);
    EXPECT_NEAR(RunWindows(chooser, 20, slow), 0.5f, 1e-5f);
}

// A frame's cost goes with its pixels: a window far over budget goes down as far as
// that says at once (four budgets: half the scale along a side), but no further than
// the smallest scale.
TEST(RenderScaleTest, AWindowFarOverBudgetStepsDownAsFarAsItsPixelsSay) {
    struct Case {
        float budgets, scale;
    };
    for (const Case c : {Case{2.0f, 0.7f}, Case{4.0f, 0.5f}, Case{16.0f, 0.5f}}) {
        SCOPED_TRACE(c.budgets);
        RenderScaleChooser chooser(Tuning());
        EXPECT_NEAR(RunWindows(chooser, 1, [&c](float) { return c.budgets * Budget; }), c.scale, 1e-5f);
    }
}

// A hitch now and then (a load, the collector) is not a slow GPU.
TEST(RenderScaleTest, AFewSlowFramesInAWindowMoveNothing) {
    RenderScaleChooser chooser(Tuning());
    int frame = 0;
    const float scale = RunWindows(chooser, 100, [&frame](float) { return ++frame % 3 == 0 ? 5.0f * Budget : Budget; });
    EXPECT_EQ(scale, 1.0f);
}

TEST(RenderScaleTest, FramesBackWithinBudgetStepUpAfterSomeWindows) {
    RenderScaleChooser chooser(Tuning());
    RunWindows(chooser, 2, [](float) { return 1.3f * Budget; });
    ASSERT_NEAR(chooser.Scale(), 0.8f, 1e-5f);
    const auto fast = [](float) { return Budget; };
    EXPECT_NEAR(RunWindows(chooser, Tuning().upWindows - 1, fast), 0.8f, 1e-5f);
    EXPECT_NEAR(RunWindows(chooser, 1, fast), 0.9f, 1e-5f);
    EXPECT_NEAR(RunWindows(chooser, Tuning().upWindows, fast), 1.0f, 1e-5f);
}

// A GPU that keeps to the budget at 0.9 but not at the full scale: each try of the full
// scale fails, and each makes the next wait twice as long, up to the longest wait, so
// the frames spend nearly all their time at 0.9 and the changes thin out.
TEST(RenderScaleTest, AFailedStepUpWaitsTwiceAsLongBeforeTheNextTry) {
    RenderScaleChooser chooser(Tuning());
    const auto gpu = [](float scale) { return std::max(Budget, 1.3f * Budget * scale * scale); };
    std::vector<int> tries; // the window of each step up to the full scale
    int atFull = 0;
    const int windows = 600;
    for (int window = 0; window < windows; ++window) {
        const float before = chooser.Scale();
        RunWindows(chooser, 1, gpu);
        if (chooser.Scale() == 1.0f && before < 1.0f) tries.push_back(window);
        if (chooser.Scale() == 1.0f) ++atFull;
        EXPECT_GE(chooser.Scale(), 0.9f - 1e-5f) << "0.9 keeps to the budget: no lower step is needed";
    }
    ASSERT_GE(tries.size(), 4u);
    std::vector<int> gaps;
    for (size_t i = 1; i < tries.size(); ++i) gaps.push_back(tries[i] - tries[i - 1]);
    for (size_t i = 1; i < gaps.size(); ++i)
        EXPECT_EQ(gaps[i], std::min(2 * (gaps[i - 1] - 1), Tuning().maxUpWindows) + 1) << "gap " << i;
    EXPECT_EQ(gaps.back(), Tuning().maxUpWindows + 1);
    EXPECT_LT(atFull, windows / 10);
}

TEST(RenderScaleTest, NewSettingsKeepTheScaleWithinTheirBounds) {
    RenderScaleChooser chooser(Tuning());
    RunWindows(chooser, 10, [](float) { return 3.0f * Budget; });
    ASSERT_NEAR(chooser.Scale(), 0.5f, 1e-5f);
    RenderScaleChooser::Settings narrower = Tuning();
    narrower.minScale = 0.7f;
    chooser.SetSettings(narrower);
    EXPECT_NEAR(chooser.Scale(), 0.7f, 1e-5f);
    RenderScaleChooser::Settings off = Tuning();
    off.minScale = 1.0f;
    chooser.SetSettings(off);
    EXPECT_EQ(chooser.Scale(), 1.0f);
    EXPECT_EQ(RunWindows(chooser, 10, [](float) { return 3.0f * Budget; }), 1.0f);
}
