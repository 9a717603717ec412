/*
 * Turns each co_await in a routine into a RoutineWait record on its promise and then suspends,
 * leaving it to whoever resumes the coroutine to read the record. Each overload resets the record
 * first, so no count, time or condition from an earlier wait lingers.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/core/time.h"

namespace engine {

// Returning normally sends the coroutine to its final suspend, so the exception does not reach the
// code that resumed it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception.");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::Frames;
    wait.frames = 1;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Frames;
    // Zero and negative counts still wait one frame.
    wait.frames = w.frames < 1 ? 1 : w.frames;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = {};
    wait.kind = RoutineWait::Kind::GameSeconds;
    wait.until = Time::time() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = {};
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.until = Time::unscaledTime() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.condition = std::move(w.condition);
    return {};
}

}  // namespace engine
