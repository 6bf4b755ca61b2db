#pragma once
// The coin a paying zombie shows: it bounces 5 units up along its own up
// direction and back (0.4 s a way, up-down-up), bursts, and goes back to the
// object pool a second later. It is only a sight: the coin is paid at once
// and never picked up.
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ObjectPool;
class ParticleSystem;
class TweenSystem;
}  // namespace Engine

namespace Game {

class Coin : public Engine::Component {
    WY_COMPONENT(Coin)

public:
    static constexpr float BOUNCE_HEIGHT = 5;      // units
    static constexpr float BOUNCE_DURATION = 0.4f;  // s, one way
    static constexpr int BOUNCE_LOOPS = 3;
    static constexpr float REMOVE_DELAY = 1;        // s after the burst

    void Play();
    bool IsBouncing() const { return _bouncing; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnDespawned() override;

private:
    void Burst();
    Engine::Routine Removing();

    Engine::Ref<Engine::ParticleSystem> _coinDestroyParticles;
    Engine::Ref<Engine::Entity> _coinVisual;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::ObjectPool* _pool = nullptr;
    bool _bouncing = false;
};

}  // namespace Game
