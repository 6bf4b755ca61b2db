#include "game/bots/BotSenses.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"

#include <array>

namespace Game {

using Engine::Vec3;

Engine::PhysicsWorld* BotSenses::World(const Engine::Component& component) {
    return component.GetScene().GetContainer().Resolve<Engine::PhysicsWorld>();
}

std::vector<Engine::Collider*> BotSenses::CarsAround(const Car& car, float range) {
    std::vector<Engine::Collider*> out;
    Engine::PhysicsWorld* world = World(car);
    if (!world) return out;
    std::array<Engine::Collider*, MAX_COLLIDERS> buffer{};
    const Engine::LayerMask killer = Engine::Layers::Bit(Engine::Layers::NameToLayer("Killer"));
    const Vec3 center = car.GetTransform().Position();
    int n = world->OverlapSphere(center, range, buffer, killer, Engine::QueryTriggers::Ignore);
    for (int i = 0; i < n; ++i) {
        Engine::Collider* c = buffer[static_cast<size_t>(i)];
        Car* owner = c->GetEntity().GetComponentInParent<Car>();
        if (!owner || owner == &car || owner->IsDead()) continue;
        // A car counts by its position, not by the nearest corner of its body.
        if (glm::distance(c->GetTransform().Position(), center) > range) continue;
        out.push_back(c);
    }
    return out;
}

bool BotSenses::IsOpen(Engine::PhysicsWorld& world, const Vec3& origin, const Vec3& point) {
    const Engine::LayerMask scenery = Engine::Layers::Bit(Engine::Layers::NameToLayer("Default"));
    const Vec3 up = Engine::Math::UP * PROBE_HEIGHT;
    Engine::RaycastHit hit;
    if (world.Linecast(origin + up, point, hit, scenery, Engine::QueryTriggers::Ignore)) return false;
    return world.Raycast(point + up, -Engine::Math::UP, hit, GROUND_PROBE, scenery, Engine::QueryTriggers::Ignore);
}

}  // namespace Game
