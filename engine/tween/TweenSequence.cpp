/*
 * Plays tweens and callbacks at set times on one shared time line. The adding methods give each
 * item a start and stretch the duration to hold it; Startup then sorts the items and settles their
 * spans, after which the list no longer changes. Render compares the new position with the last
 * one to tell forwards from backwards, and drives the child tweens through Goto. The start of the
 * latest appended item is remembered so that Join can line up with it.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>

namespace Engine {

// A refusal warns and changes nothing: the tween gets no parent, and the caller returns the
// sequence so that the chain goes on.
bool TweenSequence::CanAdd(const Tween& tween) const {
    if (HasStarted()) {
        Warn("a sequence cannot change once it started");
        return false;
    }
    if (&tween == this) {
        Warn("a sequence cannot hold itself");
        return false;
    }
    if (tween.IsNested() || tween.HasStarted() || tween.IsKilled()) {
        Warn("only a fresh tween can go into a sequence (this one started, was killed or is in another sequence)");
        return false;
    }
    if (tween._system != _system) {
        Warn("a sequence holds only tweens of its own tween system");
        return false;
    }
    return true;
}

void TweenSequence::Grow(double end) { _duration = std::max(_duration, end); }

// The loop count must be made finite before the span is taken, or the sequence would become
// endless. The span includes the child's delay and loops, and the item shares ownership of the
// tween.
void TweenSequence::Place(double start, Tween& tween) {
    if (tween._loops < 0) {
        Warn("a tween inside a sequence cannot loop forever; it plays once");
        tween._loops = 1;
    }
    tween._parent = this;
    Item item{std::max(0.0, start), tween.FullDuration(), tween.shared_from_this(), nullptr};
    Grow(item.start + item.span);
    _items.push_back(std::move(item));
}

TweenSequence& TweenSequence::Append(Tween& tween) {
    if (!CanAdd(tween)) return *this;
    // Saved before Place moves the end. Append 1 s, Append 2 s, Join 3 s gives starts 0, 1 and 1
    // and a duration of 4 s.
    _lastStart = _duration;
    Place(_duration, tween);
    return *this;
}

// Leaves the remembered start alone, so several joins in a row begin together.
TweenSequence& TweenSequence::Join(Tween& tween) {
    if (!CanAdd(tween)) return *this;
    Place(_lastStart, tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, Tween& tween) {
    if (!CanAdd(tween)) return *this;
    Place(atSeconds, tween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (HasStarted()) {
        Warn("a sequence cannot change once it started");
        return *this;
    }
    // A Join after an interval starts with the gap, not after it.
    _lastStart = _duration;
    Grow(_duration + std::max(0.0f, seconds));
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (HasStarted()) {
        Warn("a sequence cannot change once it started");
        return *this;
    }
    double by = std::max(0.0f, seconds);
    // Everything placed so far moves by the same amount, the remembered start included, so a later
    // Join still lines up.
    for (Item& item : _items) item.start += by;
    _lastStart += by;
    _duration += by;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback callback) {
    if (HasStarted()) {
        Warn("a sequence cannot change once it started");
        return *this;
    }
    _lastStart = _duration;
    _items.push_back({_duration, 0.0, nullptr, std::move(callback)});
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, Callback callback) {
    if (HasStarted()) {
        Warn("a sequence cannot change once it started");
        return *this;
    }
    double at = std::max(0.0f, atSeconds);
    // Stretches the sequence so that a callback placed past the end is still reached.
    Grow(at);
    _items.push_back({at, 0.0, nullptr, std::move(callback)});
    return *this;
}

void TweenSequence::Startup() {
    // Items play in the order of their start; equal starts keep the order they were added in.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    // A tween's span is fixed now: settings made after Append still count.
    double end = 0;
    // Starts are not moved here: if an appended 1 s tween later gets a 0.5 s delay, its span
    // becomes 1.5 s but the next one still starts at 1 s and overlaps it.
    for (Item& item : _items) {
        if (item.tween) {
            if (item.tween->_loops < 0) item.tween->_loops = 1;
            item.span = item.tween->FullDuration();
        }
        end = std::max(end, item.start + item.span);
    }
    _duration = std::max(_duration, end);
}

void TweenSequence::Render(double position, bool fire) {
    // A callback may drop the last owner, and the members are still used after the loops.
    auto keep = shared_from_this();
    if (position >= _lastPosition) {
        for (size_t i = 0; i < _items.size() && !IsKilled(); ++i) {
            Item& item = _items[i];
            if (!item.tween) {
                // The window leaves out the last position and includes the new one, so a callback
                // at 1.0 runs on the step from 0.9 to 1.1 and not on the next. With firing off it
                // is passed over.
                if (_lastPosition < item.start && item.start <= position && fire && item.callback) item.callback();
                continue;
            }
            // Not reached yet, or already shown at its end: leave it, so that a
            // later tween of the same value keeps what it set.
            if (item.start > position || _lastPosition >= item.start + item.span) continue;
            // Capped at the span so that a child lands exactly on its end: start 1, span 2 and
            // position 3.4 give 2.
            item.tween->Goto(std::min(position - item.start, item.span), fire);
        }
    } else {
        // Backwards (a restart rewinding, a yoyo loop): later tweens first, no callbacks.
        for (size_t i = _items.size(); i-- > 0 && !IsKilled();) {
            Item& item = _items[i];
            // Skips tweens that had not been reached and those that are still past their end at
            // the new position.
            if (!item.tween || item.start > _lastPosition || position >= item.start + item.span) continue;
            // A position before the child's start becomes 0, which puts a started child back to
            // its start value. As later items go first, the earliest tween of a shared value
            // writes last.
            item.tween->Goto(std::max(0.0, position - item.start), false);
        }
    }
    // Back at the very start counts as before it, so callbacks at 0 run again on a restart.
    _lastPosition = position <= 0.0 && position < _lastPosition ? -1.0 : position;
}

}  // namespace Engine
