#pragma once
// The cannon's rocket: flies at a constant speed along its heading (its
// RocketAim turns it), damages and pushes the car it hits, and explodes on
// any contact or once it is more than DESTROY_RANGE from the world origin.
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class AudioMiddleware;
class Collider;
class PhysicsWorld;
class RigidBody;
}  // namespace Engine

namespace Game {

class ItemEvents;

class Car;

class CannonAmmo : public Engine::Component {
    WY_COMPONENT(CannonAmmo)

public:
    static constexpr float DESTROY_RANGE = 100.0f;  // units from the world origin

    /// Raised at the end of Setup with the launching car's collider.
    Engine::Event<Engine::Collider*> Initialized;

    /// Called once by the cannon right after the rocket is made.
    void Setup(Engine::Collider* carrierCollider, Car* owner);
    Car* Owner() const { return _owner.Get(); }
    bool IsExploded() const { return _exploded; }
    float Speed() const { return _speed; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    ItemEvents* _itemEvents = nullptr;
    void Explode(const char* hit);  // hit: what it struck, for the match's items events

    Engine::TemplateRef _explodeParticles;
    float _healthReduce = 50;  // health taken from the car hit
    float _force = 50;         // units/s of velocity change given to the car hit
    float _speed = 20;         // units/s
    std::string _launchSound;
    std::string _explodeSound;

    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<Engine::AudioMiddleware> _audio;
    Engine::Ref<Engine::RigidBody> _rb;
    Engine::Ref<Engine::Collider> _thisCollider;
    Engine::Ref<Car> _owner;
    bool _exploded = false;
};

}  // namespace Game
