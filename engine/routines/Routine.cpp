/*
 * The coroutine side of routines: each co_await only writes down in the promise what is being
 * waited for, then suspends. Whoever resumed the coroutine reads that record and decides when to
 * go on, so no clock or frame count is touched here.
 */
#include "engine/routines/Routine.h"

#include "engine/log/Log.h"

#include <exception>

namespace Engine {
namespace Detail {

Routine RoutinePromise::get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }

// Swallowing the exception ends this routine alone; a parent awaiting it carries on as if it had
// finished normally.
void RoutinePromise::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine", std::string("a routine threw and was stopped: ") + e.what());
    } catch (...) {
        Log::Error("Routine", "a routine threw and was stopped");
    }
    done = true;
}

// Starting from a fresh record drops the last wait's predicate, target and child, so callers must
// fill in theirs afterwards.
static std::suspend_always Wait(RoutinePromise& p, WaitKind kind, double duration = 0) {
    p.wait = RoutineWait{};
    p.wait.kind = kind;
    p.wait.duration = duration;
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitSeconds w) { return Wait(*this, WaitKind::Seconds, w.seconds); }
std::suspend_always RoutinePromise::await_transform(WaitRealSeconds w) {
    return Wait(*this, WaitKind::RealSeconds, w.seconds);
}
std::suspend_always RoutinePromise::await_transform(NextFrame) { return Wait(*this, WaitKind::NextFrame); }
std::suspend_always RoutinePromise::await_transform(WaitEndOfFrame) { return Wait(*this, WaitKind::EndOfFrame); }
std::suspend_always RoutinePromise::await_transform(WaitUntil w) {
    Wait(*this, WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}
std::suspend_always RoutinePromise::await_transform(WaitWhile w) {
    Wait(*this, WaitKind::While);
    wait.predicate = std::move(w.predicate);
    return {};
}
std::suspend_always RoutinePromise::await_transform(Routine&& child) {
    Wait(*this, WaitKind::Child);
    // Release hands the frame over; otherwise the Routine object would destroy it a second time.
    wait.child = child.Release();
    return {};
}

}  // namespace Detail

void Routine::Destroy() {
    // The child handle lives in the promise, inside the frame, so it is read before the frame is
    // destroyed.
    if (!_handle) return;
    // A routine never started still owns its frame (and any child it awaits).
    auto child = _handle.promise().wait.child;
    _handle.destroy();
    _handle = nullptr;
    if (child) Routine(child).Destroy();
}

}  // namespace Engine
