/*
 * Notes in the coroutine's promise what it waits for and since when; the scheduler compares that
 * with the game clock before resuming it.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().resumeAt = Time::time + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::NextFrame;
    h.promise().waitFrame = Time::frameCount;
}

} // namespace engine
