#include "game/cars/CarCollision.h"

#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "game/cars/Car.h"
#include "game/flow/GameController.h"

#include <cmath>

namespace Game {

using Engine::Entity;
using Engine::Vec3;
namespace Math = Engine::Math;

namespace {
// The car of the entity or a parent, also when it was crushed by an earlier contact
// of this frame: it lives until the frame ends, and it is still the one that hit
// (GetComponentInParent skips components on their way out).
Car* DamagerOf(const Engine::Entity& other) {
    for (const Engine::Entity* e = &other; e; e = e->Parent())
        for (const auto& c : e->Components())
            if (auto* car = dynamic_cast<Car*>(c.get())) return car;
    return nullptr;
}
}  // namespace

void CarCollision::Inject(Engine::Container& c) { _gameController = c.Resolve<GameController>(); }

void CarCollision::Awake() {
    _car = GetEntity().GetComponentInParent<Car>();
    _thisCollider = GetComponent<Engine::Collider>();
    if (!_car) LogError("CarCollision on '" + GetEntity().Name() + "' has no Car on its entity or a parent");
}

CarCollision::Outcome CarCollision::Evaluate(const Vec3& carPosition, const Vec3& carForward, const Vec3& contactPoint,
                                             float force, const CarImpactRule& rule) {
    // The angle is taken on the ground plane: a bumper below the car's centre is still in front.
    Vec3 forward = Math::ProjectOnPlane(carForward, Math::UP);
    Vec3 toContact = Math::ProjectOnPlane(contactPoint - carPosition, Math::UP);
    Outcome out;
    out.front = std::fabs(Math::SignedAngle(forward, toContact, Math::UP)) <= rule.frontAngle;
    out.healthReduce = force < rule.minHitForce ? 0.0f : force;
    if (out.front) out.healthReduce *= rule.frontDamageFactor;
    out.pushForce = out.front ? rule.frontPushFactor * force : force;
    return out;
}

void CarCollision::OnCollisionEnter(const Engine::Collision& collision) {
    Car* car = _car.Get();
    if (!car || car->IsDead()) return;
    if (!_gameController || !_gameController->IsGameStarted()) return;
    const int killer = Engine::Layers::NameToLayer("Killer");
    if (GetEntity().Layer() != killer) return;
    // One ram per pair of cars per contact event: of this contact's points the
    // strongest lands (the most health taken, then the hardest push), once.
    const float force = glm::length(collision.relativeVelocity);
    auto& ct = car->GetTransform();
    const Engine::ContactPoint* strongest = nullptr;
    Entity* hitBy = nullptr;
    Outcome best;
    for (int i = 0; i < collision.contactCount; ++i) {
        const Engine::ContactPoint& contact = collision.GetContact(i);
        if (_thisCollider && contact.thisCollider && contact.thisCollider != _thisCollider.Get()) continue;
        Engine::Entity* other = contact.otherCollider ? &contact.otherCollider->GetEntity() : &collision.GetEntity();
        if (other->Layer() != killer) continue;
        Outcome out = Evaluate(ct.Position(), ct.Forward(), contact.point, force, car->ImpactRule());
        if (strongest && (out.healthReduce < best.healthReduce ||
                          (out.healthReduce == best.healthReduce && out.pushForce <= best.pushForce)))
            continue;
        strongest = &contact;
        hitBy = other;
        best = out;
    }
    if (!strongest) return;
    Car* damager = DamagerOf(*hitBy);
    if (!car->TakeRam(damager)) return;  // the same ram touching again
    Vec3 otherPosition = collision.rigidbody ? collision.rigidbody->Position() : hitBy->GetTransform().Position();
    Vec3 dir = Math::SafeNormalize(GetTransform().Position() - otherPosition);
    car->Damage(best.healthReduce, damager);
    std::optional<float> mass;
    if (damager) mass = damager->Mass();
    car->Impact(best.pushForce, dir, strongest->point, mass);
    if (best.healthReduce > 0) car->Rammed.Invoke(strongest->point, best.pushForce);
}

}  // namespace Game
