#pragma once
// Tints the zombie's body grey when it dies (the "_BaseColor" of the
// renderer's own material, over _colorChangingDuration).
#include "engine/math/Math.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class RendererComponent;
class TweenSystem;
}  // namespace Engine

namespace Game {

class Zombie;

class ColorChangerOnDeath : public Engine::Component {
    WY_COMPONENT(ColorChangerOnDeath)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDestroy() override;

    Engine::RendererComponent* Target() const { return _meshRenderer.Get(); }

private:
    void OnDied();

    Engine::Rgba _deathColor{0.5f, 0.5f, 0.5f, 1};
    float _colorChangingDuration = 0.1f;  // s
    Engine::Ref<Engine::Entity> _meshRendererEntity;  // "_meshRenderer": the body's entity (this one or a parent's renderer when unset)
    Engine::Ref<Engine::RendererComponent> _meshRenderer;
    Engine::Ref<Zombie> _zombie;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Subscription _diedSub;
};

}  // namespace Game
