#pragma once
// A bar in a spawn point's hierarchy that fills during the point's reload and
// then pulses between its own colour and white until the next reload.
#include "engine/math/Math.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class TweenSystem;
class UIImage;
}  // namespace Engine

namespace Game {

class ItemSpawnPoint;

class SpawnPointFillIndicator : public Engine::Component {
    WY_COMPONENT(SpawnPointFillIndicator)

public:
    static constexpr float PULSE_TIME = 0.5f;  // s from the start colour to white

    float Fill() const;
    Engine::Rgba Color() const;

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartedReload(float delay);
    void Pulse();

    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<ItemSpawnPoint> _spawnPoint;
    Engine::Ref<Engine::UIImage> _fillBar;
    Engine::Rgba _startColor = Engine::Rgba::White();
    Engine::Subscription _reloadSub;
};

}  // namespace Game
