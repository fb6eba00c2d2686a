/*
 * Makes one chosen stage of a frame slow and checks that the engine's timings charge the delay to
 * that stage. Each case builds a fresh Engine with a component that spins in the matching
 * callback, or with a renderer that spins in Draw, runs two frames and then reads
 * LastFrameStages(). The figures are in milliseconds, so a spin of 2 ms must show as at least 2.0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Busy for at least two milliseconds of wall time.
void Busy() {
    // steady_clock never goes backwards, so the spin cannot end early and the lower bound of 2.0
    // holds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (std::chrono::steady_clock::now() < until) {}
}

enum class Stage { FixedUpdate, Update, LateUpdate, Draw };

class BusyIn : public Component {
public:
    Stage stage = Stage::Update;
    void FixedUpdate() override {
        if (stage == Stage::FixedUpdate) Busy();
    }
    void Update() override {
        if (stage == Stage::Update) Busy();
    }
    void LateUpdate() override {
        if (stage == Stage::LateUpdate) Busy();
    }
};

class BusyRenderer : public Renderer {
public:
    void Draw(Scene&) override { Busy(); }
};

double Of(const FrameStages& s, Stage stage) {
    switch (stage) {
    case Stage::FixedUpdate: return s.fixedUpdate;
    case Stage::Update: return s.update;
    case Stage::LateUpdate: return s.lateUpdate;
    case Stage::Draw: return s.draw;
    }
    return 0.0;
}

} // namespace

// The time a stage takes shows in that stage; the frame holds them all.
TEST(FrameStagesTest, EachStageCountsTheTimeSpentInIt) {
    const struct {
        Stage stage;
        const char* name;
    } cases[] = {{Stage::FixedUpdate, "fixed update"},
                 {Stage::Update, "update"},
                 {Stage::LateUpdate, "late update"},
                 {Stage::Draw, "draw"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.scene().CreateObject("busy").AddComponent<BusyIn>().stage = c.stage;
        // BusyIn spins in none of its callbacks when the stage is Draw; the renderer spins
        // instead.
        if (c.stage == Stage::Draw) engine.SetRenderer(std::make_unique<BusyRenderer>());
        engine.Frame(0.0f);  // started
        engine.Frame(0.02f); // one fixed step
        const FrameStages& s = engine.LastFrameStages();
        EXPECT_GE(Of(s, c.stage), 2.0);
        EXPECT_GE(s.physicsStep, 0.0);
        EXPECT_GE(s.reports, 0.0);
        // The sum is only a lower bound, since a frame may spend time between its stages.
        EXPECT_GE(s.frame, s.fixedUpdate + s.physicsStep + s.reports + s.update + s.lateUpdate + s.draw);
    }
}
