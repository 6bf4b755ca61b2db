#pragma once
// A sprite lying on the ground around the player's car that points at the
// match's progress target while there is one: it fades in, then pulses
// between two colours, and fades out when the target goes.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
class TweenSystem;
}  // namespace Engine

namespace Game {

class Car;
class ProgressHandler;

class DirectionArrow : public Engine::Component {
    WY_COMPONENT(DirectionArrow)

public:
    static constexpr float LIFT = 0.08f;  // above the car's foot, clear of the ground

    Engine::Entity* Target() const { return _target.Get(); }
    Engine::SpriteRenderer* Arrow() const { return _arrow.Get(); }
    void SetArrow(Engine::SpriteRenderer& arrow) { _arrow = &arrow; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnShowed(Engine::Entity& target);
    void OnHided();
    void StopTweens();
    void ColorTo(const Engine::Rgba& color, float duration);

    Engine::Ref<Engine::SpriteRenderer> _arrow;
    float _radius = 2;  // units from the car's centre
    Engine::Rgba _firstColor{1, 0.92156863f, 0.015686275f, 1};
    Engine::Rgba _secondColor{1, 0, 0, 1};
    float _fadingDuration = 0.25f;         // s
    float _colorSwitchingDuration = 0.5f;  // s each way

    Engine::Ref<ProgressHandler> _progressHandler;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<Car> _car;
    Engine::Ref<Engine::Entity> _target;
    std::vector<Engine::Subscription> _subs;
};

}  // namespace Game
