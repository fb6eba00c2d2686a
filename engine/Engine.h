#pragma once
// The engine of one running game: a scene and the frame that drives it. The caller
// calls Frame once per frame; nothing inside blocks or loops on its own.
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class Renderer;

// Wall-clock milliseconds one frame spent in each of its stages, the fixed steps' summed
// over the frame's steps. For benchmarks and the --stats line; reading them costs nothing.
struct FrameStages {
    double fixedUpdate = 0.0; // every component's fixed update
    double physicsStep = 0.0;
    double reports = 0.0; // collision and trigger reports handed out
    double update = 0.0;  // updates, routines and delayed calls due, animators
    double lateUpdate = 0.0;
    double draw = 0.0;
    double frame = 0.0; // the whole frame, the stages above and the rest

    FrameStages& operator+=(const FrameStages& other) {
        fixedUpdate += other.fixedUpdate;
        physicsStep += other.physicsStep;
        reports += other.reports;
        update += other.update;
        lateUpdate += other.lateUpdate;
        draw += other.draw;
        frame += other.frame;
        return *this;
    }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    // The engine whose frame is running, or the most recently made one.
    static Engine* Current() { return current; }
    // Counts the engines made in this process; a run of the game is one engine.
    int Generation() const { return generation; }

    Scene& scene() { return *activeScene; }
    // Replaces the scene; the old one is destroyed, with its handlers.
    Scene& NewScene();

    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return drawer.get(); }

    // One frame of realDeltaSeconds of wall time.
    void Frame(float realDeltaSeconds);
    // Headless frames are a steady sixtieth of a second.
    static constexpr float HeadlessFrame = 1.0f / 60.0f;
    // Where the last frame's time went.
    const FrameStages& LastFrameStages() const { return lastStages; }

    // OnApplicationQuit for every component, then the scene is torn down.
    void Quit();
    // OnApplicationPause for every component, between frames.
    void ApplicationPause(bool paused);

    // Asks the program to stop after this frame, e.g. because the game's data is
    // unusable: the message goes to standard error and the status is the exit status.
    void Stop(int exitStatus, std::string message);
    bool StopRequested() const { return stopRequested; }
    int ExitStatus() const { return exitStatus; }
    const std::string& StopMessage() const { return stopMessage; }

private:
    std::unique_ptr<Renderer> drawer;
    std::unique_ptr<Scene> activeScene;
    double fixedAccumulator = 0.0;
    FrameStages lastStages;
    Engine* previous = nullptr;
    int generation;
    static inline int engines = 0;
    bool quit = false;
    bool stopRequested = false;
    int exitStatus = 0;
    std::string stopMessage;
    static inline Engine* current = nullptr;
};

} // namespace engine
