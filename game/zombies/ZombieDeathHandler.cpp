/*
 * Watches for the two causes of death and calls Die on the zombie beside it: a trigger contact
 * passes on the velocity and layer of what hit it, a failed ground check passes zero velocity.
 */
#include "game/zombies/ZombieDeathHandler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"
#include "game/zombies/Zombie.h"

namespace Game {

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
    // The speed comes from the body above the collider, so a part of a car counts with its car's
    // motion.
    Engine::RigidBody* body = other.GetEntity().GetComponentInParent<Engine::RigidBody>();
    if (!body) return;
    Engine::Vec3 v = body->Velocity();
    if (glm::length(v) < STILL_SPEED) return;
    zombie->Die(v, layer);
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
