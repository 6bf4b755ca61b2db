/*
 * Turns an absolute elapsed time into a loop number and a position within that loop, shows it
 * through the virtual Render and fires the callbacks passed on the way. Goto is the centre: it
 * checks the guards, waits out the delay, calls Startup once, walks through the loops passed and
 * marks completion. Complete builds on Goto and then kills, while Kill stops the tween in place.
 * Callbacks and Render may kill the tween, so the killed flag is tested again after them.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Frame deltas are floats summed into a double: a tween whose time is this
// close to its end is at its end, so it ends in the frame it is due.
constexpr double END_EPSILON = 1e-5;
// Loops passed in one update beyond this many are skipped without callbacks.
constexpr int64_t MAX_LOOPS_PER_UPDATE = 1000;
}  // namespace

Tween::Tween(float duration) : _duration(std::max(0.0f, duration)) {}

void Tween::Warn(const std::string& message) { Log::Warning("Tween", message); }

// Clears the shape values too, so an overshoot or period from an earlier call does not carry over
// to the new curve.
Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    _easeShape = 0;
    _easePeriod = 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    _ease = ease;
    _easeShape = overshootOrAmplitude;
    _easePeriod = period;
    return *this;
}

// Goto subtracts the delay from the elapsed time, so changing it after the start would make the
// tween jump.
Tween& Tween::SetDelay(float seconds) {
    if (_started) Warn("SetDelay on a tween that already started has no effect");
    else _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_parent && loops < 0) {
        Warn("a tween inside a sequence cannot loop forever; it plays once");
        loops = 1;
    }
    // Any negative count means endless, and 0 counts as one loop.
    _loops = loops < 0 ? INFINITE_LOOPS : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    _realTime = realTime;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::KillWith(const Object& object) {
    // The shared life block is kept beside the raw pointer so that it can still be read after the
    // object is gone. Guards add up: a second SetTarget leaves the first guard in force.
    _guards.push_back({&object, object.Life()});
    return *this;
}

void Tween::KillWithTransform(const Transform& transform) { KillWith(transform.GetEntity()); }

Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}

Tween& Tween::From() {
    _from = true;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    _onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    _onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    _onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    _onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    _onKill = std::move(callback);
    return *this;
}

// Delay 0.5 s with 3 loops of 2 s gives 6.5 s. An endless tween of 0 s is finite, as it ends at
// once.
double Tween::FullDuration() const {
    if (_loops < 0 && _duration > 0) return std::numeric_limits<double>::infinity();
    return _delay + _duration * std::max(1, _loops);
}

bool Tween::GuardsAlive() const {
    // The life flag must be tested first, since the object pointer may be used only while the
    // object is alive.
    for (const Guard& g : _guards)
        if (!g.life->alive || g.object->IsDestroying()) return false;
    return true;
}

bool Tween::Fire(const Callback& callback) {
    if (callback) {
        auto keep = shared_from_this();  // the callback may drop the last owner
        callback();
    }
    return !_killed;
}

float Tween::EasedFraction(double position) const {
    // A tween of 0 s counts as finished, which avoids dividing by zero and gives the eased end
    // value.
    float t = _duration > 0 ? static_cast<float>(position / _duration) : 1.0f;
    return Easing::Evaluate(_ease, t, _easeShape, _easePeriod);
}

// Odd yoyo loops run backwards: three loops of 2 s go 0 to 2, 2 to 0, then 0 to 2.
double Tween::LoopStart(int64_t loop) const {
    return (_loopType == LoopType::Yoyo && loop % 2 == 1) ? _duration : 0.0;
}

double Tween::LoopEnd(int64_t loop) const {
    return (_loopType == LoopType::Yoyo && loop % 2 == 1) ? 0.0 : _duration;
}

// The time is absolute, not a step, so a sequence can also move a tween backwards with it.
void Tween::Goto(double elapsed, bool fire) {
    if (_killed) return;
    if (!GuardsAlive()) {
        KillSilently();
        return;
    }
    elapsed = std::max(0.0, elapsed);
    _elapsed = elapsed;
    if (elapsed < _delay && !_started) return;
    if (!_started) {
        _started = true;
        // Startup must come before the loop arithmetic below, because a sequence may lengthen its
        // duration there. It also comes before OnStart, so the start values are read before that
        // callback can change them.
        Startup();
        if (fire && !Fire(_onStart)) return;
    }

    const bool endless = _loops < 0;
    const int64_t loops = endless ? std::numeric_limits<int64_t>::max() : std::max(1, _loops);
    double t = std::max(0.0, elapsed - _delay);
    bool done;
    int64_t loop;
    if (_duration <= 0) {
        // No time to play: straight to the end of its last loop.
        done = true;
        loop = endless ? 0 : loops - 1;
        t = 0;
    } else {
        done = !endless && t >= _duration * static_cast<double>(loops) - END_EPSILON;
        // At the exact end the division gives one loop too many: 3 loops of 2 s at t = 6 give 3,
        // while the last index is 2.
        loop = done ? loops - 1 : static_cast<int64_t>(std::floor(t / _duration));
    }

    if (loop > _loop) {
        // Each loop passed ends and the next begins (a Restart jumps back).
        int64_t first = std::max(_loop, loop - MAX_LOOPS_PER_UPDATE);
        // Going from loop 0 to t = 5 with 2 s loops ends loops 0 and 1, then shows loop 2 at 1 s.
        // The completed count comes from the loop index, so skipped loops are still counted.
        for (int64_t l = first; l < loop; ++l) {
            Render(LoopEnd(l), fire);
            _completedLoops = static_cast<int>(std::min<int64_t>(l + 1, std::numeric_limits<int>::max()));
            if (fire && !Fire(_onStepComplete)) return;
            if (_killed) return;
            Render(LoopStart(l + 1), fire);
        }
    } else if (loop < _loop) {
        _completedLoops = static_cast<int>(std::min<int64_t>(loop, std::numeric_limits<int>::max()));
    }
    _loop = loop;

    double position;
    if (done) {
        position = LoopEnd(loop);
    } else {
        double tau = std::clamp(t - static_cast<double>(loop) * _duration, 0.0, _duration);
        // In yoyo loop 1 of 2 s loops, t = 2.5 gives tau 0.5 and position 1.5.
        position = LoopStart(loop) == 0.0 ? tau : _duration - tau;
    }
    Render(position, fire);
    if (_killed) return;
    if (fire && !Fire(_onUpdate)) return;

    if (done && !_complete) {
        // Set before the callbacks, so they already see the tween as inactive and completion is
        // not reported twice.
        _complete = true;
        _completedLoops = endless ? 1 : static_cast<int>(loops);
        if (fire && !Fire(_onStepComplete)) return;
        if (fire) Fire(_onComplete);
    } else if (!done) {
        // Moving back from the end reopens the tween, so a child of a looping sequence can
        // complete again.
        _complete = false;
    }
}

void Tween::Kill(bool complete) {
    if (_parent) {
        Warn("a tween inside a sequence is killed with its sequence");
        return;
    }
    if (_killed) return;
    if (complete) {
        Complete();
        return;
    }
    // Set before OnKill fires, so a Kill from inside that callback returns at once.
    _killed = true;
    if (!_killFired) {
        _killFired = true;
        Fire(_onKill);
    }
}

void Tween::Complete() {
    if (_parent) {
        Warn("a tween inside a sequence is completed with its sequence");
        return;
    }
    if (_killed) return;
    if (!_complete) {
        // The full duration of an endless tween can be infinite, so Goto cannot seek to its end.
        // One that has not started is first moved past its delay, so that Startup has read its
        // values.
        if (_loops < 0) {
            // An endless tween stops at the end value of its loops.
            if (!_started) Goto(_delay, true);
            if (_killed) return;
            Render(_duration, true);
            _complete = true;
            _completedLoops = 1;
            if (!Fire(_onComplete)) return;
        } else {
            // Goes through the remaining loops with their callbacks, OnComplete included. If a
            // guard or a callback kills the tween on the way, nothing more is done here.
            Goto(FullDuration(), true);
            if (_killed) return;
        }
    }
    _killed = true;
    if (!_killFired) {
        _killFired = true;
        Fire(_onKill);
    }
}

}  // namespace Engine
