#include "game/zombies/ZombieDeathHandler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/cars/Trailer.h"
#include "game/zombies/Zombie.h"

namespace Game {

namespace {
// The car behind a collider: the car it belongs to (its body, a saw on it), or
// the car a trailer hangs on. Debris and loose props have none.
Car* CarBehind(Engine::Entity& e) {
    if (Car* car = e.GetComponentInParent<Car>()) return car;
    if (Trailer* trailer = e.GetComponentInParent<Trailer>()) return trailer->Hitched();
    return nullptr;
}
}  // namespace

void ZombieDeathHandler::Awake() {
    _deathCollisionMask = Engine::Layers::GetMask({"Killer", "Crushable"});
    _groundCollisionMask = Engine::Layers::GetMask({"Default"});
    _zombie = GetComponent<Zombie>();
}

void ZombieDeathHandler::OnTriggerEnter(Engine::Collider& other) {
    Zombie* zombie = _zombie.Get();
    if (!zombie) return;
    int layer = other.GetEntity().Layer();
    if (!(_deathCollisionMask & Engine::Layers::Bit(layer))) return;
    Engine::RigidBody* body = other.GetEntity().GetComponentInParent<Engine::RigidBody>();
    if (!body) return;
    Engine::Vec3 v = body->Velocity();
    if (glm::length(v) < STILL_SPEED) return;
    // Only a smash names its car: one creeping into a zombie (or pressed still while it walks
    // into it) kills it, but is nobody's kill.
    zombie->Die(v, layer, glm::length(v) >= SMASH_SPEED ? CarBehind(other.GetEntity()) : nullptr);
}

void ZombieDeathHandler::Update() {
    Zombie* zombie = _zombie.Get();
    // A rising zombie is still below the surface, where the ray could miss the ground.
    if (!zombie || !zombie->IsAlive() || zombie->IsRising()) return;
    if (!zombie->IsTurn(Zombie::GROUND_CHECK_FRAMES)) return;  // still dies within two frames of losing its ground
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Of(*this);
    if (!physics) return;
    const Engine::Transform& t = GetTransform();
    // Starting 1 unit up, the 5-unit ray reaches 4 units below the zombie's origin.
    Engine::Vec3 origin = t.Position() + t.Up() * GROUND_RAY_RAISE;
    if (!physics->Raycast(origin, -t.Up(), GROUND_RAY_LENGTH, _groundCollisionMask, Engine::QueryTriggers::Ignore))
        zombie->Die({0, 0, 0});
}

}  // namespace Game
