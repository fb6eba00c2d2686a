#include "engine/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/anim/AnimationStage.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/storage/AppEvents.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds since mark, which moves on to now.
double Lap(Clock::time_point& mark) {
    const Clock::time_point start = mark;
    mark = Clock::now();
    return std::chrono::duration<double, std::milli>(mark - start).count();
}
} // namespace

Engine::Engine() : activeScene(std::make_unique<Scene>()), previous(current), generation(++engines) {
    current = this;
    Time::Reset();
}

Engine::~Engine() {
    Quit();
    if (current == this) current = previous;
}

Scene& Engine::NewScene() {
    activeScene.reset();
    activeScene = std::make_unique<Scene>();
    fixedAccumulator = 0.0;
    return *activeScene;
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) { drawer = std::move(renderer); }

void Engine::Frame(float realDeltaSeconds) {
    current = this;
    Scene& scene = *activeScene;
    FrameStages stages;
    const Clock::time_point frameStart = Clock::now();
    Clock::time_point mark = frameStart;

    // The cap is on game time, so a fast time scale runs no more steps than it allows.
    const float dt = std::min(std::max(realDeltaSeconds, 0.0f) * Time::timeScale, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = realDeltaSeconds;
    Time::deltaTime = dt;
    Time::time += dt;
    ++Time::frameCount;

    Input::BeginFrame();
    scene.StartPending();

    // Fixed steps: each is every component's fixed update, the physics step, then its reports.
    fixedAccumulator += dt;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    while (fixedAccumulator >= Time::fixedDeltaTime - 1e-6) {
        fixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Lap(mark);
        scene.FixedUpdate();
        stages.fixedUpdate += Lap(mark);
        scene.Physics().Step(Time::fixedDeltaTime);
        stages.physicsStep += Lap(mark);
        scene.Physics().DeliverReports();
        stages.reports += Lap(mark);
    }
    Time::inFixedTimeStep = false;
    Time::deltaTime = dt;

    // Components that appeared during the fixed steps (a contact report's among them)
    // start in the next frame, as those made later in this one do.
    Lap(mark);
    scene.Update();
    scene.Routines().ResumeDue();
    AppEvents::Get().Poll(); // its callbacks arrive between updates, like a routine's
    AdvanceAnimators(scene, dt);
    stages.update = Lap(mark);
    scene.LateUpdate();
    stages.lateUpdate = Lap(mark);
    if (drawer) drawer->Draw(scene);
    stages.draw = Lap(mark);
    scene.Routines().ResumeEndOfFrame();
    scene.FlushDestroyed();
    stages.frame = MillisecondsSince(frameStart);
    lastStages = stages;
}

void Engine::Stop(int status, std::string message) {
    if (stopRequested) return; // the first reason is the one worth telling
    stopRequested = true;
    exitStatus = status;
    stopMessage = std::move(message);
}

void Engine::ApplicationPause(bool paused) {
    current = this;
    activeScene->ApplicationPause(paused);
}

void Engine::Quit() {
    if (quit) return;
    quit = true;
    activeScene->ApplicationQuit();
    activeScene.reset();
    activeScene = std::make_unique<Scene>();
}

} // namespace engine
