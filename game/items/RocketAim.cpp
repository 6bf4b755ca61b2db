/*
 * Picks one target in Start and bends the rocket's rotation towards it in Update; it does not move
 * the rocket itself. Awake subscribes to the ammunition's Initialized event, which supplies the
 * collider to leave out, so that event has to come before Start for the search to know it. Marking
 * follows the same span as the target, from Start to OnDestroy, and applies to the player's
 * rockets only.
 */
#include "game/items/RocketAim.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"
#include "game/cars/Car.h"
#include "game/items/CannonAmmo.h"
#include "game/items/TargetSearch.h"

namespace Game {

void RocketAim::Visit(Engine::SettingsVisitor& v) {
    v.Field("_radius", _radius, Engine::FieldDomain::Above(0));
    v.Field("_angle", _angle);
    v.Field("_rotationSpeed", _rotationSpeed);
}

void RocketAim::Inject(Engine::Container& c) { _physics = c.Resolve<Engine::PhysicsWorld>(); }

void RocketAim::Awake() {
    _cannon = GetComponent<CannonAmmo>();
    if (_cannon) _initialized = _cannon->Initialized.Subscribe([this](Engine::Collider* c) { _ignoreTarget = c; });
}

bool RocketAim::OwnerIsPlayer() const {
    Car* owner = _cannon ? _cannon->Owner() : nullptr;
    return owner && owner->IsPlayer();
}

void RocketAim::Start() {
    if (!_physics) return;
    const Engine::Transform& t = GetTransform();
    auto found = TargetSearch::InCone(*_physics, t.Position(), _radius, t.Position(), t.Forward(), _angle,
                                      _ignoreTarget.Get());
    // Unlike the minigun's turret, which takes the first result, the rocket compares distances,
    // since it gets just this one choice.
    Engine::Collider* nearest = TargetSearch::Nearest(found, t.Position());
    if (!nearest) return;
    _target = &nearest->GetEntity();
    _targetBody = nearest;
    if (OwnerIsPlayer()) TargetSearch::MarkAimedAt(*_target, true);
}

void RocketAim::Update() {
    if (!_target || _target->IsDestroying()) return;
    Engine::Transform& t = GetTransform();
    const Engine::Transform& target = _target->GetTransform();
    const Engine::Vec3 aim = _targetBody ? target.TransformPoint(_targetBody->Center()) : target.Position();
    const Engine::Vec3 to = aim - t.Position();
    if (glm::length(to) < 1e-5f) return;
    // At 25 and a frame of 1/60 s this is about 0.42, so each frame closes some 42% of the
    // remaining turn; from 0.04 s per frame on it is 1.
    const float k = Engine::Math::Clamp01(_rotationSpeed * GetTime().DeltaTime());
    const Engine::Quat look = Engine::Math::LookRotation(to);
    Engine::Quat from = t.Rotation();
    // A quaternion and its negative are the same rotation, but lerp would take the long arc
    // between them when their dot product is negative.
    if (glm::dot(from, look) < 0) from = -from;  // the short way round
    // A lerp between unit quaternions comes out shorter than 1, so it must be normalised to be a
    // rotation again.
    const Engine::Quat turned = glm::normalize(glm::lerp(from, look, k));
    if (auto* rb = GetComponent<Engine::RigidBody>()) rb->MoveRotation(turned);
    t.SetRotation(turned);
}

void RocketAim::OnDestroy() {
    // The subscribed callback captures this and must not outlive the component.
    _initialized.Reset();
    if (_target && OwnerIsPlayer()) TargetSearch::MarkAimedAt(*_target, false);
}

}  // namespace Game
