#pragma once
// Resumes routines. Each routine has an owner (its component's life block)
// and stops when the owner dies or is stopped.
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait, then keeps it until it ends.
    RoutineHandle Start(const void* owner, std::shared_ptr<LifeBlock> ownerLife, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const void* owner);

    /// The per-frame phase: resumes every routine whose wait is over.
    void Tick();
    /// The end-of-frame phase: resumes routines waiting for WaitEndOfFrame.
    void TickEndOfFrame();

    size_t Count() const;

private:
    struct Entry {
        const void* owner;
        std::shared_ptr<LifeBlock> ownerLife;
        Detail::RoutineCoroutine handle;
        std::shared_ptr<bool> running;
        bool stopped = false;
        long long startedFrame = 0;
    };
    // Advances one entry; returns false once it has ended.
    bool Advance(Entry& e, bool endOfFrame);
    // Resumes h, then starts any routine it awaits, until it waits on something else or ends.
    void Resume(Detail::RoutineCoroutine h);
    void Settle(Detail::RoutineCoroutine h);
    void BeginWait(Detail::RoutinePromise& p);
    bool WaitOver(Detail::RoutinePromise& p, bool endOfFrame, long long frame);
    static void DestroyChain(Detail::RoutineCoroutine h);
    void Compact();

    const Time& _time;
    std::vector<Entry> _entries;
    int _depth = 0;
};

}  // namespace Engine
