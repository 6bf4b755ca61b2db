#include "game/bots/BotSenses.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/bots/BotSight.h"
#include "game/cars/Car.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Game {

using Engine::Vec3;

Engine::PhysicsWorld* BotSenses::World(const Engine::Component& component) {
    return component.GetScene().GetContainer().Resolve<Engine::PhysicsWorld>();
}

std::vector<Engine::Collider*> BotSenses::CarsAround(const Car& car, float range) {
    std::vector<Engine::Collider*> out;
    Engine::PhysicsWorld* world = World(car);
    if (!world || !(range > 0)) return out;
    // The match's sight serves every task of the car's tree from one query a
    // frame; without one (a bare test scene) each call asks the same query.
    BotSight* sight = car.GetScene().GetContainer().Resolve<BotSight>();
    const BotSight::Seen* seen = sight ? sight->Find(car, range) : nullptr;
    BotSight::Seen uncached;
    if (!seen) {
        const float radius = std::max(range, SIGHT_RADIUS);
        BotSight::Seen& fresh = sight ? sight->Keep(car, radius) : uncached;
        fresh.radius = radius;
        std::array<Engine::Collider*, MAX_COLLIDERS> buffer{};
        const Engine::LayerMask killer = Engine::Layers::Bit(Engine::Layers::NameToLayer("Killer"));
        const Vec3 center = car.GetTransform().Position();
        int n = world->OverlapSphere(center, radius, buffer, killer, Engine::QueryTriggers::Ignore);
        for (int i = 0; i < n; ++i) {
            Engine::Collider* c = buffer[static_cast<size_t>(i)];
            Car* owner = c->GetEntity().GetComponentInParent<Car>();
            if (!owner || owner == &car || owner->IsDead()) continue;
            fresh.cars.emplace_back(Engine::Ref<Engine::Collider>(c), glm::distance(c->GetTransform().Position(), center));
        }
        seen = &fresh;
    }
    // A car counts by its position, not by the nearest corner of its body.
    for (auto& [collider, distance] : seen->cars)
        if (collider && distance <= range) out.push_back(collider.Get());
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
