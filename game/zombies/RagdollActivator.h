#pragma once
// Turns a dead zombie into a ragdoll and takes it away: the figure goes limp
// and its body flies; once the body has rested (or at the latest
// _destroyAnywayAfter seconds after _destroyDelay) it sinks 4 s into the
// ground and the zombie goes back to the object pool (destroyed when the
// pool did not make it).
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class ObjectPool;
class PrimitiveFigure;
class RigidBody;
class TweenSystem;
}  // namespace Engine

namespace Game {

class Zombie;

class RagdollActivator : public Engine::Component {
    WY_COMPONENT(RagdollActivator)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnSpawned() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsRagdoll() const { return _isRagdoll; }
    bool IsSinking() const { return _isSinking; }

private:
    void OnDied();
    void SetRagdoll(bool on);
    Engine::Routine Remove();

    Engine::Ref<Engine::RigidBody> _body;        // the ragdoll's main body (the root's when unset)
    Engine::Ref<Engine::Entity> _bodyColliderEntity;  // "_bodyCollider": the entity of its collider (the root when unset)
    Engine::Ref<Engine::Collider> _bodyCollider;
    float _destroyDelay = 3;                      // s after the death
    float _destroyAnywayAfter = 5;                // s, longest further wait for the body to rest

    Engine::Ref<Engine::PrimitiveFigure> _animator;
    Engine::Ref<Zombie> _zombie;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<Engine::ObjectPool> _pool;
    Engine::RoutineHandle _removal;
    Engine::Subscription _diedSub;
    bool _isRagdoll = false;
    bool _isSinking = false;
    bool _pendingRemoval = false;
};

}  // namespace Game
