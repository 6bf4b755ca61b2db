#pragma once
// Makes the player's car the anchor of the zombie populator on its entity:
// each new player's car takes over, so zombies keep coming around the player.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Game {

class CarsHolder;

class ZombieAnchorSetter : public Engine::Component {
    WY_COMPONENT(ZombieAnchorSetter)
public:
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerChanged(Engine::Entity& player);

    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Subscription _playerSub;
};

}  // namespace Game
