/*
 * Drives suspended coroutines from two phases per frame. Start runs a routine to its first wait
 * and stores it if it is still alive; each phase then walks the entries, finds the innermost
 * awaited routine and resumes it when its wait is over. Routine code may call back into Start or
 * Stop, so while _depth is above zero entries are only flagged, and Compact frees them once the
 * outermost call is done.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

using Detail::RoutineCoroutine;
using Detail::RoutinePromise;
using Detail::WaitKind;

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : _entries)
        if (e.handle) {
            // Handles can outlive the scheduler; clearing the shared flag below makes them read as
            // not running.
            DestroyChain(e.handle);
            *e.running = false;
        }
}

void RoutineScheduler::DestroyChain(RoutineCoroutine h) {
    while (h) {
        // Read before destroy, as the promise goes with its frame. Child handles are plain and own
        // nothing, so the whole chain has to be walked.
        RoutineCoroutine child = h.promise().wait.child;
        h.destroy();
        h = child;
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, std::shared_ptr<LifeBlock> ownerLife, Routine routine) {
    if (!routine.Valid()) return {};
    Entry e{owner, std::move(ownerLife), routine.Release(), std::make_shared<bool>(true), false, _time.FrameCount()};
    RoutineHandle handle(e.running);
    // Run up to the first wait right away, like a call.
    ++_depth;
    bool alive = Advance(e, false);
    --_depth;
    // A routine that ends without waiting never enters the list, and its handle already reads as
    // not running on return.
    if (alive) _entries.push_back(std::move(e));
    else {
        DestroyChain(e.handle);
        *e.running = false;
    }
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.Token()) return;
    for (Entry& e : _entries)
        if (e.running == handle.Token() && !e.stopped) {
            // Only a flag, because the routine may be the very one calling Stop, and a running
            // coroutine must not be destroyed.
            e.stopped = true;
            *e.running = false;
        }
    if (_depth == 0) Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (Entry& e : _entries)
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            *e.running = false;
        }
    if (_depth == 0) Compact();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    // Stopped entries can linger until the next Compact, so the list's size would be too high.
    for (const Entry& e : _entries) n += e.stopped ? 0 : 1;
    return n;
}

// Turns a duration into an absolute reading at the moment the wait begins. In frame 10, NextFrame
// aims for 11 while EndOfFrame aims for 10 and so can end in the same frame.
void RoutineScheduler::BeginWait(RoutinePromise& p) {
    switch (p.wait.kind) {
        case WaitKind::Seconds: p.wait.target = _time.NowPrecise() + p.wait.duration; break;
        case WaitKind::RealSeconds: p.wait.target = _time.RealNowPrecise() + p.wait.duration; break;
        case WaitKind::NextFrame: p.wait.target = static_cast<double>(_time.FrameCount() + 1); break;
        case WaitKind::EndOfFrame: p.wait.target = static_cast<double>(_time.FrameCount()); break;
        default: break;
    }
}

bool RoutineScheduler::WaitOver(RoutinePromise& p, bool endOfFrame, long long frame) {
    // Clock readings drift by float steps: a wait ends within a small tolerance.
    constexpr double EPS = 1e-4;
    switch (p.wait.kind) {
        case WaitKind::None: return !endOfFrame;
        // With the tolerance, a target of 2.0 s is already met at 1.9999 s.
        case WaitKind::Seconds: return !endOfFrame && _time.NowPrecise() + EPS >= p.wait.target;
        case WaitKind::RealSeconds: return !endOfFrame && _time.RealNowPrecise() + EPS >= p.wait.target;
        case WaitKind::NextFrame: return !endOfFrame && static_cast<double>(frame) >= p.wait.target;
        case WaitKind::EndOfFrame: return endOfFrame && static_cast<double>(frame) >= p.wait.target;
        // An empty predicate ends the wait, here and for While, since calling an empty
        // std::function throws.
        case WaitKind::Until: return !endOfFrame && (!p.wait.predicate || p.wait.predicate());
        case WaitKind::While: return !endOfFrame && !(p.wait.predicate && p.wait.predicate());
        case WaitKind::Child: return false;  // handled by the chain walk
    }
    return false;
}

void RoutineScheduler::Resume(RoutineCoroutine h) {
    h.promise().started = true;
    h.resume();
    Settle(h);
}

// Starts an awaited child at once and, if it ends without waiting, resumes the parent straight
// away. The loop repeats this for a parent awaiting several such children in a row, and stops at
// the first routine that really waits.
void RoutineScheduler::Settle(RoutineCoroutine h) {
    while (!h.promise().done && h.promise().wait.kind == WaitKind::Child && h.promise().wait.child) {
        RoutineCoroutine child = h.promise().wait.child;
        if (!child.promise().started) Resume(child);
        if (!child.promise().done) return;  // the child waits; its parent waits for it
        // Cleared before the child is destroyed, so the parent never holds a dangling handle while
        // it runs on.
        h.promise().wait = Detail::RoutineWait{};
        child.destroy();
        h.resume();
    }
    if (!h.promise().done) BeginWait(h.promise());
}

// Resumes the innermost awaited routine of the chain when its wait is over;
// a child that ends hands control back to its parent in the same phase.
bool RoutineScheduler::Advance(Entry& e, bool endOfFrame) {
    // False makes the callers retire the entry, so a dead owner's routine is never resumed again.
    if (e.stopped || (e.ownerLife && !e.ownerLife->alive)) return false;
    // `e` may move while routines run (one may start another): keep the root.
    const RoutineCoroutine root = e.handle;
    if (!root.promise().started) {
        if (endOfFrame) return true;
        Resume(root);
        return !root.promise().done;
    }
    std::vector<RoutineCoroutine> chain;
    for (RoutineCoroutine h = root; h;) {
        chain.push_back(h);
        auto& w = h.promise().wait;
        h = (w.kind == WaitKind::Child) ? w.child : RoutineCoroutine{};
    }
    RoutineCoroutine leaf = chain.back();
    if (!leaf.promise().done) {
        if (!WaitOver(leaf.promise(), endOfFrame, _time.FrameCount())) return true;
        leaf.promise().wait = Detail::RoutineWait{};
        Resume(leaf);
    }
    // If A awaits B and B awaits C, the chain is A, B, C. When C ends, B is settled; only if B
    // ends too is A settled.
    for (size_t i = chain.size() - 1; i > 0; --i) {
        if (!chain[i].promise().done) break;
        Settle(chain[i - 1]);  // destroys the finished child and resumes its parent
    }
    return !root.promise().done;
}

void RoutineScheduler::Tick() {
    ++_depth;
    // The count is fixed up front: routines started during this pass have already run to their
    // first wait and are not advanced again until a later one.
    const size_t n = _entries.size();
    for (size_t i = 0; i < n && i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.stopped || !e.handle) continue;
        // Indexed afresh after each call, because a routine that starts another can make the
        // vector reallocate.
        if (!Advance(_entries[i], false)) {
            _entries[i].stopped = true;
            *_entries[i].running = false;
        }
    }
    --_depth;
    Compact();
}

void RoutineScheduler::TickEndOfFrame() {
    ++_depth;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n && i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.stopped || !e.handle) continue;
        // Only leaves waiting for the end of the frame move here.
        RoutineCoroutine leaf = e.handle;
        while (leaf && leaf.promise().wait.kind == WaitKind::Child && leaf.promise().wait.child) leaf = leaf.promise().wait.child;
        // Other routines are left untouched, even those whose owner has died; the next Tick
        // retires them.
        if (!leaf || leaf.promise().wait.kind != WaitKind::EndOfFrame) continue;
        if (!Advance(_entries[i], true)) {
            _entries[i].stopped = true;
            *_entries[i].running = false;
        }
    }
    --_depth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_depth > 0) return;
    for (Entry& e : _entries)
        if (e.stopped && e.handle) {
            // The running flag was already cleared when the entry was marked stopped, so only the
            // frames remain to be freed.
            DestroyChain(e.handle);
            e.handle = nullptr;
        }
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

}  // namespace Engine
