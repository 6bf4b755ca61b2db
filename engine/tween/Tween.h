#pragma once
// What every tween shares: a delay, a duration, loops, an easing, the clock it
// runs on, an id and a target to find it by, the objects whose destruction
// kills it, and its callbacks. Tweens are made by a TweenSystem, which owns
// them and advances them once a frame after Update; a tween finishing its
// last loop is completed and then removed ("killed").
//
// Time line: nothing happens during the delay. When the delay is over the
// tween starts: it reads its start value (OnStart), then plays its loops. A
// Restart loop jumps back to the start; a Yoyo loop plays the way back
// (eased in mirror), so 3 yoyo loops of a move end at its end. A tween of
// 0 s ends at its first update, whatever its loops.
//
// Settings are read when the tween starts; change them right after making it.
#include "engine/scene/Object.h"
#include "engine/tween/Easing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

enum class LoopType { Restart, Yoyo };

class TweenSequence;
class Transform;
class TweenSystem;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr int INFINITE_LOOPS = -1;
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings (chainable) -------------------------------------------------------
    Tween& SetEase(Ease ease);
    /// Back curves: how far they overshoot; elastic curves: amplitude and period.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween& SetDelay(float seconds);
    /// loops: how many times it plays (1: once; INFINITE_LOOPS: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// On real time (runs while the game is paused) instead of game time.
    Tween& SetRealTime(bool realTime = true);
    Tween& SetId(std::string id);
    /// The object the tween is found by (KillByTarget, CompleteByTarget). A
    /// scene object (entity, component) or a Transform also kills the tween
    /// when it is destroyed. Pass a pointer: SetTarget(this).
    template <class T>
    Tween& SetTarget(const T* target) {
        _target = Identity(target);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) KillWith(*target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            if (target) KillWithTransform(*target);
        }
        return *this;
    }
    /// Kills the tween, without callbacks, once this object is destroyed (or being destroyed).
    Tween& KillWith(const Object& object);
    /// The end value is an offset from the start value (value tweens).
    Tween& SetRelative(bool relative = true);
    /// Plays from the end value to the value the target has when the tween starts (value tweens).
    Tween& From();

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    /// After each loop, the last one included.
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    /// When the tween goes away: killed, or removed after completing.
    Tween& OnKill(Callback callback);

    // Control ----------------------------------------------------------------------
    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    /// Stops the tween where it is (complete: jumps to the end first, as Complete does).
    void Kill(bool complete = false);
    /// Jumps to the end (the end of the first loop for an endless tween), calls OnComplete and kills it.
    void Complete();

    // State --------------------------------------------------------------------------
    /// Neither killed nor completed.
    bool IsActive() const { return !_killed && !_complete; }
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsPaused() const { return _paused; }
    bool HasStarted() const { return _started; }
    bool IsNested() const { return _parent != nullptr; }
    bool IsRealTime() const { return _realTime; }
    float Duration() const { return static_cast<float>(_duration); }  // s, one loop
    float Delay() const { return static_cast<float>(_delay); }        // s
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    Ease GetEase() const { return _ease; }
    /// Delay plus every loop (infinity when endless), s.
    double FullDuration() const;
    /// Seconds since the tween was made, delay included.
    double Elapsed() const { return _elapsed; }
    int CompletedLoops() const { return _completedLoops; }
    const std::string& Id() const { return _id; }
    const void* Target() const { return _target; }

    /// The identity a target is found by: the address of the whole object.
    template <class T>
    static const void* Identity(const T* p) {
        if constexpr (std::is_polymorphic_v<T>) return p ? dynamic_cast<const void*>(p) : nullptr;
        else return static_cast<const void*>(p);
    }

protected:
    explicit Tween(float duration);

    /// Reads the start values (once, when the delay is over).
    virtual void Startup() {}
    /// Shows the tween at `position` seconds on one loop's own time line
    /// (0..Duration(), already mirrored for a yoyo loop played back).
    virtual void Render(double position, bool fireCallbacks) = 0;
    /// The eased fraction of one loop at `position`.
    float EasedFraction(double position) const;
    /// Logs a misuse of this tween.
    static void Warn(const std::string& message);

    double _duration;  // s, one loop
    bool _relative = false;
    bool _from = false;

private:
    friend class TweenSystem;
    friend class TweenSequence;

    /// Moves to `elapsed` seconds (delay included), showing the tween and,
    /// when fireCallbacks, calling the callbacks passed on the way.
    void Goto(double elapsed, bool fireCallbacks);
    double LoopStart(int64_t loop) const;
    double LoopEnd(int64_t loop) const;
    bool GuardsAlive() const;
    /// Killed because something it animates is gone: no callback runs.
    void KillSilently() { _killed = true; }
    void KillWithTransform(const Transform& transform);
    /// Calls a callback; false when the tween was killed by it.
    bool Fire(const Callback& callback);

    double _delay = 0;    // s
    double _elapsed = 0;  // s since made, delay included
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Easing::DEFAULT;
    float _easeShape = 0;   // overshoot or amplitude; 0: the default
    float _easePeriod = 0;  // 0: the default
    bool _realTime = false;
    bool _paused = false;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _killFired = false;
    int64_t _loop = 0;  // the loop being played
    int _completedLoops = 0;
    std::string _id;
    const void* _target = nullptr;
    struct Guard {
        const Object* object;
        std::shared_ptr<LifeBlock> life;
    };
    std::vector<Guard> _guards;
    TweenSequence* _parent = nullptr;
    TweenSystem* _system = nullptr;
    int64_t _bornFrame = -1;
    bool _bornBeforeAdvance = false;  // made in its frame before the tweens were advanced
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

}  // namespace Engine
