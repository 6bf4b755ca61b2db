/*
 * Drives the rocket by rewriting its velocity on every update until a collision or the range check
 * calls Explode. Awake finds the body and the collider that Update and Setup use, so it has to run
 * before them. _exploded lets the ending happen just once, whichever cause comes first.
 */
#include "game/items/CannonAmmo.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/items/CannonCarItem.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemSpawn.h"

namespace Game {

void CannonAmmo::Visit(Engine::SettingsVisitor& v) {
    v.Field("_explodeParticles", _explodeParticles);
    v.Field("_healthReduce", _healthReduce, Engine::FieldDomain::AtLeast(0).AtMost(1000000));
    v.Field("_force", _force);
    v.Field("_speed", _speed);
    v.Field("_launchSound", _launchSound);
    v.Field("_explodeSound", _explodeSound);
}

void CannonAmmo::Inject(Engine::Container& c) {
    _itemEvents = c.Resolve<ItemEvents>();
    _physics = c.Resolve<Engine::PhysicsWorld>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
}

void CannonAmmo::Awake() {
    _rb = GetComponent<Engine::RigidBody>();
    _thisCollider = GetEntity().GetComponentInChildren<Engine::Collider>(true);
}

void CannonAmmo::Setup(Engine::Collider* carrierCollider, Car* owner) {
    if (_audio && !_launchSound.empty()) _audio->PlayAt(_launchSound, GetEntity(), 1.0f);
    // Without this the rocket, which starts at the launching car, could explode on that car's
    // collider at once.
    if (_physics && carrierCollider && _thisCollider) _physics->IgnoreCollision(*carrierCollider, *_thisCollider);
    _owner = owner;
    Initialized.Invoke(carrierCollider);
}

void CannonAmmo::Update() {
    if (_exploded) return;
    // The velocity follows the present heading, so turning the entity is enough to steer the
    // rocket, and a speed change from physics lasts only until the next update.
    if (_rb) _rb->SetVelocity(GetTransform().Forward() * _speed);
    // The height counts too: at (80, 0.7, 60) the distance is just over 100, so the rocket
    // explodes.
    if (glm::length(GetTransform().Position()) > DESTROY_RANGE) Explode("range");
}

void CannonAmmo::OnCollisionEnter(const Engine::Collision& collision) {
    if (_exploded) return;
    Engine::Entity& other = collision.GetEntity();
    // The Wall tag wins over the layers; "car" replaces this label below only when a Car is found
    // on the Killer layer.
    const char* hit = other.Tag() == "Wall"                                        ? "wall"
                      : other.Layer() == Engine::Layers::NameToLayer("Crushable") ? "prop"
                      : other.Layer() == Engine::Layers::NameToLayer("Default")   ? "ground"
                                                                                  : "other";
    if (other.Layer() == Engine::Layers::NameToLayer("Killer")) {
        if (Car* car = other.GetComponent<Car>()) {
            hit = "car";
            // The push goes along the rocket's heading; with no contacts reported it is applied at
            // the rocket's own position.
            const Engine::Vec3 point =
                collision.contactCount > 0 ? collision.GetContact(0).point : GetTransform().Position();
            ItemEvents::Damage(_itemEvents, *car, _healthReduce, _owner.Get(), CannonCarItem::ITEM_TYPE);
            car->Impact(_force, GetTransform().Forward(), point);
        }
    }
    Explode(hit);
}

void CannonAmmo::Explode(const char* hit) {
    if (_exploded) return;
    _exploded = true;
    const Engine::Vec3 p = GetTransform().Position();
    if (_itemEvents) _itemEvents->RocketEnded.Invoke(RocketEnd{hit, p.x, p.z});
    // Played at a point, not on the entity, which is destroyed below.
    if (_audio && !_explodeSound.empty()) _audio->PlayAt(_explodeSound, p, 1.0f);
    if (auto fx = _explodeParticles.Get()) ItemSpawn::Spawn(*this, *fx, nullptr, nullptr, p, Engine::Quat{1, 0, 0, 0});
    GetScene().Destroy(GetEntity());
}

}  // namespace Game
