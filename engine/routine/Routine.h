#pragma once
// Routines: C++20 coroutines that wait in game time. A routine is started on a
// component and dies with it (or when its object is deactivated). A routine is a
// member function or takes its inputs by value: a coroutine lambda must not capture
// what may die before it resumes.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        enum class Wait { NextFrame, Seconds, EndOfFrame, Until };
        Wait wait = Wait::NextFrame;
        double resumeAt = 0.0; // game time, for Seconds
        int waitFrame = 0;     // the frame the wait began in, for NextFrame
        std::function<bool()> until;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    void Resume() {
        if (handle && !handle.done()) handle.resume();
    }
    promise_type& Promise() const { return handle.promise(); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Identifies a started routine so that it can be stopped; 0 is no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Resumes in the first frame whose game time is at least this many seconds later.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after drawing.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::promise_type::Wait::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds; checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::promise_type::Wait::Until;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Something that completes later, such as a read of the packaged data folder.
class AsyncRequest {
public:
    virtual ~AsyncRequest() = default;
    virtual bool IsDone() const = 0;
};

// Waits for a request; the routine keeps it alive while it waits.
inline WaitUntil WaitForRequest(std::shared_ptr<const AsyncRequest> request) {
    return WaitUntil{[request = std::move(request)] { return request->IsDone(); }};
}

} // namespace engine
