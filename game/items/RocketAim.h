#pragma once
// A rocket's homing: in its first frame it chooses the nearest car ahead of
// it (within a radius and a cone, never its own car) and then turns towards
// the centre of its body collider every frame (a car's origin sits on the
// ground: aiming there dives into the floor); it never chooses again, and
// flies straight once the target is gone. Rockets of the player mark their target.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class CannonAmmo;

class RocketAim : public Engine::Component {
    WY_COMPONENT(RocketAim)

public:
    Engine::Entity* Target() const { return _target.Get(); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool OwnerIsPlayer() const;

    float _radius = 30;         // units
    float _angle = 30;          // degrees either side of the rocket's heading
    float _rotationSpeed = 25;  // turning factor per second

    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<Engine::Entity> _target;
    Engine::Ref<Engine::Collider> _targetBody;
    Engine::Ref<Engine::Collider> _ignoreTarget;
    Engine::Ref<CannonAmmo> _cannon;
    Engine::Subscription _initialized;
};

}  // namespace Game
