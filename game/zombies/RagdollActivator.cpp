/*
 * Runs the time between a zombie's death and its removal. The Died event makes the figure limp and
 * starts the Remove routine, which waits, sinks the body and then only raises _pendingRemoval.
 * LateUpdate acts on that flag by returning or destroying the entity. OnSpawned clears what a
 * former life left behind, so a pooled zombie can die and be removed again.
 */
#include "game/zombies/RagdollActivator.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/PrimitiveFigure.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/SettlingBody.h"
#include "game/zombies/Zombie.h"

namespace Game {

void RagdollActivator::Visit(Engine::SettingsVisitor& v) {
    v.Field("_body", _body);
    v.Field("_bodyCollider", _bodyColliderEntity);
    v.Field("_destroyDelay", _destroyDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_destroyAnywayAfter", _destroyAnywayAfter, Engine::FieldDomain::AtLeast(0));
}

void RagdollActivator::Inject(Engine::Container& c) {
    _tweens = c.Resolve<Engine::TweenSystem>();
    _pool = c.Resolve<Engine::ObjectPool>();
}

void RagdollActivator::Awake() {
    _zombie = GetComponent<Zombie>();
    _animator = GetComponent<Engine::PrimitiveFigure>();
    if (!_body) _body = GetComponent<Engine::RigidBody>();
    if (Engine::Entity* e = _bodyColliderEntity.Get()) _bodyCollider = e->GetComponent<Engine::Collider>();
    if (!_bodyCollider) _bodyCollider = GetComponent<Engine::Collider>();
    if (Zombie* z = _zombie.Get()) _diedSub = z->Died.Subscribe([this] { OnDied(); });
    SetRagdoll(false);
}

void RagdollActivator::OnSpawned() {
    // The routine and the sinking tween have to end here: left over from the former life, they
    // would pull the new zombie into the ground and take it away.
    StopRoutine(_removal);
    if (_tweens) _tweens->KillByTarget(&GetTransform());
    _isSinking = false;
    _pendingRemoval = false;
    if (Engine::Collider* c = _bodyCollider.Get()) c->SetEnabled(true);
    SetRagdoll(false);
}

// Switching on leaves the velocity alone, because Zombie::Die pushes the body before it raises
// Died. Switching off does not bring root motion back; Zombie::Rise does that once the zombie has
// settled.
void RagdollActivator::SetRagdoll(bool on) {
    _isRagdoll = on;
    if (Engine::PrimitiveFigure* f = _animator.Get()) {
        f->SetLimp(on);
        if (on) f->SetRootMotion(false);
    }
    if (!on)
        if (Engine::RigidBody* body = _body.Get()) body->SetVelocity({0, 0, 0});
}

void RagdollActivator::OnDied() {
    SetRagdoll(true);
    if (!_removal.IsRunning()) _removal = StartRoutine(Remove());
}

Engine::Routine RagdollActivator::Remove() {
    co_await SettlingBody::WaitForRest(GetTime(), _body, _destroyDelay, _destroyAnywayAfter);
    // Kinematic and without its collider, the body is neither pulled by gravity nor held up by the
    // ground, so the tween alone moves it.
    if (Engine::RigidBody* body = _body.Get()) body->SetKinematic(true);
    if (Engine::Collider* c = _bodyCollider.Get()) c->SetEnabled(false);
    _isSinking = true;
    co_await SettlingBody::Sink(_tweens.Get(), GetTransform());
    _isSinking = false;
    _pendingRemoval = true;  // taken away in LateUpdate, outside this routine
}

void RagdollActivator::LateUpdate() {
    if (!_pendingRemoval) return;
    _pendingRemoval = false;
    Engine::Entity& self = GetEntity();
    if (Engine::ObjectPool* pool = _pool.Get(); pool && pool->Owns(self)) pool->Return(self);
    else GetScene().Destroy(self);
}

void RagdollActivator::OnDestroy() {
    _diedSub.Reset();
    StopRoutine(_removal);
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(&GetTransform());
}

}  // namespace Game
