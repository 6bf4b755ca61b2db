#pragma once
// The minigun's turret: locks the first car found within range and inside a
// cone about the carrier's heading, turns the gun onto it and pulls the
// trigger while the minigun is activated; without a target the gun settles
// back to the car's heading. On the player's car the locked car is marked.
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class Car;
class MinigunCarItem;

class CarItemLaunchAim : public Engine::Component {
    WY_COMPONENT(CarItemLaunchAim)

public:
    Engine::Entity* Target() const { return _target.Get(); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Drop();
    void Mark(bool on) const;

    float _angle = 45;           // degrees either side of the car's heading
    float _range = 10;           // units from the car
    float _rotationSpeed = 240;  // turning factor per second

    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<MinigunCarItem> _cannon;
    Engine::Ref<Engine::Entity> _target;
    Engine::Ref<Car> _car;
};

}  // namespace Game
