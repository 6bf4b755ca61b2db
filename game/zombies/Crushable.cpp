/*
 * Switches a prop between standing and flying, and takes it out of the scene after a hit.
 * OnTriggerEnter filters contacts by layer and passes the hitting body's velocity to Crush, which
 * releases the prop, pushes it, announces the event and starts the Remove routine. Remove waits
 * for rest, makes the prop stand again, sinks it and destroys the entity. The _isCrushed flag is
 * never cleared, so this path runs once.
 */
#include "game/zombies/Crushable.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "game/zombies/ZombieEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/SettlingBody.h"

namespace Game {

void Crushable::Visit(Engine::SettingsVisitor& v) {
    v.Field("_destroyDelay", _destroyDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_destroyAnywayAfter", _destroyAnywayAfter, Engine::FieldDomain::AtLeast(0));
    v.Field("_crushFx", _crushFx);
    v.Field("_hitSound", _hitSound);
}

void Crushable::Inject(Engine::Container& c) {
    _audio = c.Resolve<Engine::AudioMiddleware>();
    _tweens = c.Resolve<Engine::TweenSystem>();
    _events = c.Resolve<ZombieEvents>();
}

void Crushable::Awake() {
    _collisionLayer = Engine::Layers::NameToLayer("Killer");
    _rb = GetComponent<Engine::RigidBody>();
    _colliders.clear();
    for (Engine::Collider* c : GetEntity().GetComponentsInChildren<Engine::Collider>(true)) _colliders.emplace_back(c);
    if (!_rb) LogError("Crushable '" + GetEntity().Name() + "' needs a RigidBody: it can never fly");
    if (_colliders.empty()) LogError("Crushable '" + GetEntity().Name() + "' has no collider: nothing can crush it");
    SetStanding(true);
}

// Kinematic and trigger change together: true freezes the body and lets others pass through, false
// hands it to physics with solid colliders.
void Crushable::SetStanding(bool standing) {
    if (Engine::RigidBody* rb = _rb.Get()) rb->SetKinematic(standing);
    for (auto& c : _colliders)
        if (c) c->SetTrigger(standing);
}

void Crushable::OnTriggerEnter(Engine::Collider& other) {
    if (_isCrushed || other.GetEntity().Layer() != _collisionLayer || _colliders.empty()) return;
    // A killer with no body of its own (static level geometry) cannot be moving: it crushes nothing.
    Engine::RigidBody* body = other.GetEntity().GetComponentInParent<Engine::RigidBody>();
    if (!body) return;
    Engine::Collider* first = _colliders.front().Get();
    if (!first) return;
    // The push is applied at the spot on the first collider nearest to the killer's position.
    Crush(body->Velocity(), first->ClosestPoint(other.GetTransform().Position()));
}

void Crushable::Crush(const Engine::Vec3& impactVelocity, const Engine::Vec3& point) {
    if (_isCrushed) return;
    _isCrushed = true;
    // Must come before the force below, because a kinematic body does not respond to forces.
    SetStanding(false);
    if (_audio && !_hitSound.empty()) _audio->PlayAt(_hitSound, GetTransform().Position());
    if (Engine::ParticleSystem* fx = _crushFx.Get()) fx->Play();
    // Multiplying by mass makes light and heavy props accelerate alike: at speed 10, mass 2 gets
    // force 20 and mass 4 gets 40, both an acceleration of 10. A point away from the centre of
    // mass also adds spin.
    if (Engine::RigidBody* rb = _rb.Get())
        rb->AddForceAtPosition(rb->Mass() * impactVelocity, point, Engine::ForceMode::Force);
    if (_events) _events->Crushed.Invoke(*this);
    if (!_removal.IsRunning()) _removal = StartRoutine(Remove());
}

Engine::Routine Crushable::Remove() {
    co_await SettlingBody::WaitForRest(GetTime(), _rb, _destroyDelay, _destroyAnywayAfter);
    // Frozen again so that gravity and contacts do not disturb the sinking.
    SetStanding(true);
    _isSinking = true;
    co_await SettlingBody::Sink(_tweens.Get(), GetTransform());
    GetScene().Destroy(GetEntity());
}

// The routine is stopped first so it cannot resume on a destroyed prop. The tweens are looked up
// by the transform, not by this component.
void Crushable::OnDestroy() {
    StopRoutine(_removal);
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(&GetTransform());
}

}  // namespace Game
