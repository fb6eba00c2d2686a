#pragma once
// Runs the routines and delayed calls of one scene.
#include <deque>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void Invoke(Component& owner, std::string method, float delaySeconds, std::string argument);
    void CancelInvokes(const Component& owner);

    // The frame's stage for routines and delayed calls that are due.
    void ResumeDue();
    // The frame's last stage: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    int Count() const;
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        Routine routine;
    };
    struct DelayedCall {
        Ref<Component> owner;
        std::string method;
        std::string argument;
        double dueTime;
    };
    // Resumes one routine if its wait is over; returns false once it is finished or dead.
    bool Step(Entry& entry, bool endOfFrame);
    void Compact();

    std::deque<Entry> entries; // a deque keeps entries in place while a routine starts another
    std::vector<DelayedCall> calls;
    uint64_t nextId = 1;
    int depth = 0; // > 0 while a stage walks the entries
};

} // namespace engine
