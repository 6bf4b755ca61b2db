#pragma once
// A looping colour blink: the material's base colour goes from _startColor to
// _blinkColor over _blinkDuration and back, forever, from the first
// activation. The material is that of the entity's renderer number
// _materialIndex (each renderer owns one material).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Easing.h"

namespace Engine {
class RendererComponent;
class TweenSystem;
}  // namespace Engine

namespace Game {

class MaterialBlinkFX : public Engine::Component {
    WY_COMPONENT(MaterialBlinkFX)

public:
    void DoFX();
    Engine::Rgba CurrentColor() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Rgba _startColor{1, 1, 1, 1};
    Engine::Rgba _blinkColor{1, 0, 0, 1};
    Engine::Ease _ease = Engine::Ease::Linear;
    int _materialIndex = 0;
    float _blinkDuration = 1;  // s each way

    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<Engine::RendererComponent> _renderer;
};

}  // namespace Game
