#pragma once
// On the audio listener's entity: the listener follows the player's car and
// stays where the car died.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

#include <utility>
#include <vector>

namespace Game {

class CarsHolder;

class AttachListenerToPlayer : public Engine::Component {
    WY_COMPONENT(AttachListenerToPlayer)

public:
    /// One weighted source of the position constraint.
    struct Source {
        Engine::Ref<Engine::Entity> entity;
        float weight = 0;
    };

    void OnPlayerChanged(Engine::Entity& car);
    void OnPlayerDied();
    const std::vector<Source>& Sources() const { return _sources; }

    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    Engine::Ref<CarsHolder> _carsHolder;
    std::vector<Source> _sources;  // the position constraint: the entity follows their weighted mean
    Engine::Subscription _changedSub;
    Engine::Subscription _diedSub;
};

}  // namespace Game
