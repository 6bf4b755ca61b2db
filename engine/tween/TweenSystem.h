#pragma once
// Makes, owns and advances the tweens of one scene. Made with a scene, it adds
// itself to the scene's systems and binds itself in the scene's container, so
// components find it in Inject. It is a scene Object: a component keeps it as
// Ref<TweenSystem>, which reads as none once the system is gone (components
// that kill their tweens in OnDestroy then skip it); better still, make it
// after the scene and shut the scene down before it goes.
//
// Every frame, after Update and the routines (AfterUpdate), each tween moves
// on by the frame's game time, or by its real time when it runs on real time.
// A tween made during a frame before that point starts from zero in it, so a
// tween of d seconds made at time T ends at T + d. Tweens are killed by
// target (the pointer given to SetTarget) or by id; nested tweens of a
// sequence are found only through their sequence. A tween whose scene
// objects (KillWith, or a target that is an entity, component or Transform)
// are destroyed or being destroyed is killed without any callback.
//
//   auto& t = tweens.To<float>([&] { return _fill; }, [&](float v) { _fill = v; }, 0.0f, 0.5f);
//   t.SetEase(Ease::Linear).SetTarget(this).OnComplete([this] { OnCooldownEnd(); });
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

class TweenSystem final : public SceneSystem, public Object {
public:
    /// A system of the scene, bound in its container.
    explicit TweenSystem(Scene& scene);
    /// A stand-alone system advanced by hand with Advance().
    TweenSystem();
    ~TweenSystem() override;

    /// Tweens a value from what getter reads when the tween starts to `end`.
    template <class T>
    ValueTween<T>& To(std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }
    TweenSequence& CreateSequence();
    /// Calls back once after `seconds` (a tween with nothing to show).
    Tween& DelayedCall(float seconds, std::function<void()> callback);
    /// A shake about the value `capture` reads, shown through `apply` (see ShakeTween.h).
    ShakeTween& Shake(std::function<void()> capture, std::function<void(const Vec3& offset)> apply, float duration,
                      const ShakeTweenSettings& settings = {});
    /// Takes over a tween made elsewhere.
    template <class T>
    T& Add(std::shared_ptr<T> tween) {
        Register(tween);
        return *tween;
    }

    // Finding tweens: each returns how many top-level tweens it touched.
    template <class T>
    int KillByTarget(const T* target, bool complete = false) {
        return KillWhere(Tween::Identity(target), nullptr, complete);
    }
    int KillById(std::string_view id, bool complete = false) { return KillWhere(nullptr, &id, complete); }
    template <class T>
    int CompleteByTarget(const T* target) {
        return KillByTarget(target, true);
    }
    int CompleteById(std::string_view id) { return KillById(id, true); }
    int KillAll(bool complete = false);
    template <class T>
    bool IsTweening(const T* target) const {
        return CountWhere(Tween::Identity(target), nullptr) > 0;
    }
    bool IsTweeningId(std::string_view id) const { return CountWhere(nullptr, &id) > 0; }
    /// Top-level tweens neither killed nor complete.
    int ActiveCount() const;

    void AfterUpdate(Scene& scene) override;
    /// Moves every tween on: game-time ones by gameDelta, real-time ones by realDelta (s).
    void Advance(float gameDelta, float realDelta);

private:
    void Register(const std::shared_ptr<Tween>& tween);
    void Step(float gameDelta, float realDelta, int64_t frame);
    int KillWhere(const void* target, const std::string_view* id, bool complete);
    int CountWhere(const void* target, const std::string_view* id) const;

    Scene* _scene = nullptr;
    std::vector<std::shared_ptr<Tween>> _tweens;
    int64_t _advancedFrame = -1;  // the last frame whose tweens were advanced
};

}  // namespace Engine
