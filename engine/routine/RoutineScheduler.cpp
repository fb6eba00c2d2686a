/*
 * Runs coroutines on behalf of components and makes delayed method calls by name. ResumeDue serves
 * every wait except the end of the frame, which ResumeEndOfFrame serves. Stopping a routine only
 * resets its entry's owner; Compact erases such entries once depth shows that no walk or start is
 * under way, so a routine can stop itself while running.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    const uint64_t id = nextId++;
    // Listed before it runs to its first wait, so that deactivating or destroying its
    // owner meanwhile stops it; the walk guard keeps the entry in place while it runs.
    Entry& entry = entries.emplace_back(Entry{id, Ref<Component>(owner), std::move(routine)});
    ++depth;
    // Runs up to the first wait inside this call. A routine that never waits is already done on
    // return, and its handle then matches no entry.
    entry.routine.Resume();
    --depth;
    if (depth == 0) Compact();
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries)
        if (e.id == handle.id) e.owner.Reset();
    if (depth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries)
        if (e.owner.Get() == &owner) e.owner.Reset();
    if (depth == 0) Compact();
}

void RoutineScheduler::Invoke(Component& owner, std::string method, float delaySeconds, std::string argument) {
    calls.push_back({Ref<Component>(owner), std::move(method), std::move(argument), Time::time + delaySeconds});
}

void RoutineScheduler::CancelInvokes(const Component& owner) {
    std::erase_if(calls, [&](const DelayedCall& c) { return c.owner.Get() == &owner || !c.owner; });
}

bool RoutineScheduler::Step(Entry& entry, bool endOfFrame) {
    // False tells the walk to retire the entry; true means it is still waiting.
    if (!entry.owner || entry.routine.Done()) return false;
    using Wait = Routine::promise_type::Wait;
    auto& promise = entry.routine.Promise();
    // Each of the two walks passes over the other's waits.
    if ((promise.wait == Wait::EndOfFrame) != endOfFrame) return true;
    switch (promise.wait) {
    case Wait::Seconds:
        if (Time::time < promise.resumeAt) return true;
        break;
    case Wait::Until:
        if (!promise.until()) return true;
        break;
    case Wait::NextFrame:
        // A wait begun in frame 7 is due from frame 8.
        if (Time::frameCount <= promise.waitFrame) return true;
        break;
    case Wait::EndOfFrame: break;
    }
    // Cleared before resuming, because the routine may store its next condition here; clearing
    // afterwards would wipe that one.
    promise.until = nullptr;
    entry.routine.Resume();
    return !entry.routine.Done();
}

void RoutineScheduler::ResumeDue() {
    ++depth;
    // Routines started during this walk wait for the next frame.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i)
        if (!Step(entries[i], false)) entries[i].owner.Reset();

    // Calls due now, in the order they were asked for; those added meanwhile wait.
    std::vector<DelayedCall> due;
    // Due calls are moved out first, since a called method may itself add or cancel calls and
    // change this list.
    std::erase_if(calls, [&](DelayedCall& c) {
        if (!c.owner) return true;
        if (c.dueTime > Time::time) return false;
        due.push_back(std::move(c));
        return true;
    });
    // The owner is looked up again because an earlier call may have destroyed it.
    for (DelayedCall& c : due)
        if (Component* owner = c.owner.Get()) owner->CallMethod(c.method, c.argument);
    --depth;
    if (depth == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++depth;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i)
        if (!Step(entries[i], true)) entries[i].owner.Reset();
    --depth;
    if (depth == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries, [](const Entry& e) { return !e.owner || e.routine.Done(); });
}

int RoutineScheduler::Count() const {
    int n = 0;
    // During a walk, stopped and finished entries are still listed, so they are skipped.
    for (const Entry& e : entries) n += (e.owner && !e.routine.Done()) ? 1 : 0;
    return n;
}

void RoutineScheduler::Clear() {
    // Destroys the coroutines at once whatever the depth, so call it outside a walk.
    entries.clear();
    calls.clear();
}

} // namespace engine
