#pragma once
// A prop that stands still (kinematic, trigger colliders: it blocks nothing)
// until a body on "Killer" drives into it; then it flies off along that
// body's velocity, and once it has rested (at the latest _destroyAnywayAfter
// seconds after _destroyDelay) it sinks into the ground (SettlingBody) and is
// destroyed.
// It is crushed once.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class AudioMiddleware;
class Collider;
class ParticleSystem;
class RigidBody;
class TweenSystem;
}  // namespace Engine

namespace Game {

class ZombieEvents;

class Crushable : public Engine::Component {
    WY_COMPONENT(Crushable)
public:
    // Any prop crushed: the match's ZombieEvents::Crushed.

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

    void Crush(const Engine::Vec3& impactVelocity, const Engine::Vec3& point);
    bool IsCrushed() const { return _isCrushed; }
    bool IsSinking() const { return _isSinking; }

private:
    ZombieEvents* _events = nullptr;
    Engine::Routine Remove();
    void SetStanding(bool standing);

    float _destroyDelay = 1;        // s after the crush
    float _destroyAnywayAfter = 7;  // s, longest further wait for the prop to rest
    Engine::Ref<Engine::ParticleSystem> _crushFx;
    std::string _hitSound;
    bool _isCrushed = false;
    Engine::Ref<Engine::RigidBody> _rb;
    std::vector<Engine::Ref<Engine::Collider>> _colliders;
    int _collisionLayer = -1;  // "Killer"
    Engine::Ref<Engine::AudioMiddleware> _audio;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::RoutineHandle _removal;
    bool _isSinking = false;
};

}  // namespace Game
