#pragma once
// Timed sequences as C++20 coroutines. A function returning Routine may
// co_await:
//   WaitSeconds{t}      t seconds of game time (stops while the time scale is 0)
//   WaitRealSeconds{t}  t seconds of real time
//   NextFrame{}         the next frame's routine phase
//   WaitUntil{pred}     the first routine phase where pred() is true
//   WaitWhile{pred}     the first routine phase where pred() is false
//   WaitEndOfFrame{}    the end of this frame (after rendering)
//   another Routine     runs it to its end first (it starts at once)
// Routines are started by Component::StartRoutine and resumed by the scene's
// RoutineScheduler on the main thread.
//
// Write routines as member functions (`Routine Car::Blink(float seconds)`):
// parameters are copied into the coroutine's frame. A lambda's captures are
// NOT: a capturing lambda called as a temporary leaves its routine reading a
// dead closure. Pass what a lambda routine needs as parameters instead:
//   StartRoutine([](Car* car, float t) -> Routine { co_await WaitSeconds{t}; car->Go(); }(this, 2.0f));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Routine;

namespace Detail {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While, Child };

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double duration = 0;      // seconds asked for
    double target = -1;       // clock reading to reach; set by the scheduler when the wait begins
    std::function<bool()> predicate;
    RoutineCoroutine child;   // owned by the parent while awaited
};

struct RoutinePromise {
    RoutineWait wait;
    bool started = false;
    bool done = false;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        done = true;
        return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitEndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(Routine&& child);
};

}  // namespace Detail

/// A coroutine object; owns its frame until a scheduler takes it.
class Routine {
public:
    using promise_type = Detail::RoutinePromise;

    Routine() = default;
    explicit Routine(Detail::RoutineCoroutine h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = o._handle;
            o._handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Detail::RoutineCoroutine Release() {
        auto h = _handle;
        _handle = nullptr;
        return h;
    }

private:
    void Destroy();
    Detail::RoutineCoroutine _handle{};
};

/// Identifies a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> running) : _running(std::move(running)) {}
    bool IsRunning() const { return _running && *_running; }
    explicit operator bool() const { return IsRunning(); }
    void Reset() { _running.reset(); }
    const std::shared_ptr<bool>& Token() const { return _running; }

private:
    std::shared_ptr<bool> _running;
};

}  // namespace Engine
