#pragma once
// A one-shot element that flies to a point, grows and removes itself: after
// `delay` it moves its world position to (target.x, target.y, 0) over
// _moveDuration, scales uniformly to _targetScale over _scaleDuration, and then
// destroys its entity. On a screen (an element with a RectTransform) the
// point is a screen position and the element's rectangle flies there.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Tween;
class TweenSystem;
}

namespace Game {

class UITrailEffect : public Engine::Component {
    WY_COMPONENT(UITrailEffect)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnDestroy() override;

    void Setup(const Engine::Vec2& target, float delay);
    /// The whole flight: move then growth (s).
    float Duration() const { return _moveDuration + _scaleDuration; }

private:
    Engine::Tween& Flight(Engine::TweenSystem& tweens, const Engine::Vec2& target);

    float _targetScale = 1;      // uniform scale at the end
    float _moveDuration = 0.5f;  // s
    float _scaleDuration = 0.2f; // s
    Engine::Ref<Engine::TweenSystem> _tweens;
};

}  // namespace Game
