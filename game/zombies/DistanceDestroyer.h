#pragma once
// Sends its entity back to the object pool once it is more than _distance
// from the player's car, tested every _framesForCheck frames. Without a
// player's car nothing is sent back.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class ObjectPool;
}

namespace Game {

class CarsHolder;

class DistanceDestroyer : public Engine::Component {
    WY_COMPONENT(DistanceDestroyer)
public:
    /// Raised after the entity went back to the pool.
    Engine::Event<> ObjectDestroyed;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnSpawned() override { _frameCounter = 0; }
    void Update() override;

private:
    float _distance = 50;    // units
    int _framesForCheck = 1;  // frames between tests
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<Engine::ObjectPool> _pool;
    int _frameCounter = 0;
};

}  // namespace Game
