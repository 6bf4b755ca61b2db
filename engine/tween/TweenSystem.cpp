/*
 * Keeps a list of shared tweens, moves each running one on once per pass, and drops the ended
 * ones. Register stamps a tween with its birth frame, from which Step decides whether the current
 * frame's time belongs to it. Entries leave the list only in Step's closing sweep, so indexes hold
 * while callbacks run. Tweens nested in a sequence may stay listed until that sweep, which is why
 * searches and counts skip those with a parent.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

namespace {

/// A tween that shows nothing: a timer for DelayedCall.
class DelayTween final : public Tween {
public:
    explicit DelayTween(float seconds) : Tween(seconds) { SetEase(Ease::Linear); }

protected:
    void Render(double, bool) override {}
};

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : _scene(&scene) {
    scene.AddSystem(*this);
    scene.GetContainer().Bind<TweenSystem>(*this);
}

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() {
    if (_scene) {
        _scene->RemoveSystem(*this);
        // Another system may have been bound since, and its binding has to survive this one.
        if (_scene->GetContainer().Resolve<TweenSystem>() == this) _scene->GetContainer().Unbind<TweenSystem>();
    }
    // Tweens die with their system; their callbacks do not run any more.
    for (auto& t : _tweens) t->_system = nullptr;
}

void TweenSystem::Register(const std::shared_ptr<Tween>& tween) {
    tween->_system = this;
    if (_scene) {
        int64_t frame = _scene->GetTime().FrameCount();
        tween->_bornFrame = frame;
        // Made in frame 7 before its pass, a tween finds _advancedFrame at 6 and is flagged, so
        // that pass gives it no time. Made during or after the pass, it finds 7 and gets full time
        // from frame 8.
        tween->_bornBeforeAdvance = _advancedFrame != frame;
    }
    _tweens.push_back(tween);
}

TweenSequence& TweenSystem::CreateSequence() { return Add(std::make_shared<TweenSequence>()); }

Tween& TweenSystem::DelayedCall(float seconds, std::function<void()> callback) {
    Tween& t = Add(std::make_shared<DelayTween>(seconds));
    t.OnComplete(std::move(callback));
    return t;
}

ShakeTween& TweenSystem::Shake(std::function<void()> capture, std::function<void(const Vec3&)> apply, float duration,
                               const ShakeTweenSettings& settings) {
    return Add(std::make_shared<ShakeTween>(std::move(capture), std::move(apply), duration, settings));
}

void TweenSystem::AfterUpdate(Scene& scene) {
    const Time& time = scene.GetTime();
    int64_t frame = time.FrameCount();
    // Set before Step, so that tweens made by callbacks inside the pass count as born after it.
    _advancedFrame = frame;
    Step(time.DeltaTime(), time.UnscaledDeltaTime(), frame);
}

// -2 is no frame number and differs from the -1 Step leaves in _bornFrame, so newborn tweens get
// the given time in full.
void TweenSystem::Advance(float gameDelta, float realDelta) { Step(gameDelta, realDelta, -2); }

void TweenSystem::Step(float gameDelta, float realDelta, int64_t frame) {
    // Tweens made by callbacks during this pass wait for the next one.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive and valid when a callback adds tweens and the vector
        // reallocates.
        std::shared_ptr<Tween> t = _tweens[i];
        if (t->_killed || t->_parent || t->_paused) continue;
        double dt = t->_realTime ? realDelta : gameDelta;
        if (t->_bornFrame == frame && t->_bornBeforeAdvance) dt = 0;
        t->_bornFrame = -1;
        t->Goto(t->_elapsed + dt, true);
        if (t->_complete && !t->_killed) {
            // Both flags are set before the callback runs, so code called from it already finds
            // the tween dead.
            t->_killed = true;
            t->_killFired = true;
            t->Fire(t->_onKill);
        }
    }
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return t->_killed || t->_parent; });
}

// A given id takes precedence over the target; without an id, a null target matches nothing. The
// result counts the tweens found, even if a callback ended one before its turn.
int TweenSystem::KillWhere(const void* target, const std::string_view* id, bool complete) {
    // Collected first: completing one tween may make or kill others.
    std::vector<std::shared_ptr<Tween>> found;
    for (auto& t : _tweens)
        if (!t->_killed && !t->_parent && (id ? t->_id == *id : (target && t->_target == target))) found.push_back(t);
    for (auto& t : found) t->Kill(complete);
    return static_cast<int>(found.size());
}

int TweenSystem::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> found;
    for (auto& t : _tweens)
        if (!t->_killed && !t->_parent) found.push_back(t);
    for (auto& t : found) t->Kill(complete);
    return static_cast<int>(found.size());
}

int TweenSystem::CountWhere(const void* target, const std::string_view* id) const {
    int n = 0;
    for (auto& t : _tweens)
        if (t->IsActive() && !t->_parent && (id ? t->_id == *id : (target && t->_target == target))) ++n;
    return n;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (auto& t : _tweens)
        if (t->IsActive() && !t->_parent) ++n;
    return n;
}

}  // namespace Engine
