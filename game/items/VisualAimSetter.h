#pragma once
// Keeps the aim marker on the nearest car in a wide cone ahead of this
// component, so that the player sees what a weapon would aim at. On a bot's
// car it tracks the same target and shows nothing.
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class Car;

class VisualAimSetter : public Engine::Component {
    WY_COMPONENT(VisualAimSetter)

public:
    Engine::Entity* Target() const { return _target.Get(); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Mark(Engine::Entity* target, bool on) const;

    float _radius = 70;  // units
    float _angle = 45;   // degrees either side of forward

    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<Engine::Entity> _target;
    Engine::Ref<Car> _car;
    Engine::Ref<Engine::Collider> _ignoreTarget;
};

}  // namespace Game
