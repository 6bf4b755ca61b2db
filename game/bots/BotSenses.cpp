#include "game/bots/BotSenses.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace Game {

using Engine::Vec3;

Engine::PhysicsWorld* BotSenses::World(const Engine::Component& component) {
    return component.GetScene().GetContainer().Resolve<Engine::PhysicsWorld>();
}

namespace {

// One overlap query per car and frame serves every task of its tree: the
// colliders found within the widest range asked for so far this frame, with
// their distances, in the query's order.
struct Sight {
    Engine::Ref<Car> car;  // tells a car from a later one at the same address
    const Engine::Scene* scene = nullptr;
    int64_t frame = -1;
    float radius = 0;
    std::vector<std::pair<Engine::Ref<Engine::Collider>, float>> cars;  // collider, distance of its position
};

std::unordered_map<const Car*, Sight>& Sights() {
    static std::unordered_map<const Car*, Sight> sights;
    return sights;
}

}  // namespace

std::vector<Engine::Collider*> BotSenses::CarsAround(const Car& car, float range) {
    std::vector<Engine::Collider*> out;
    Engine::PhysicsWorld* world = World(car);
    if (!world || !(range > 0)) return out;
    const Engine::Scene& scene = car.GetScene();
    const int64_t frame = scene.GetTime().FrameCount();
    auto& sights = Sights();
    Sight& sight = sights[&car];
    if (sight.car.Get() != &car || sight.scene != &scene || sight.frame != frame || sight.radius < range) {
        if (sights.size() > 256)  // forget cars not seen this frame
            std::erase_if(sights, [&](const auto& kv) { return kv.second.frame != frame && kv.first != &car; });
        Sight& fresh = sights[&car];
        fresh.car = Engine::Ref<Car>(const_cast<Car*>(&car));
        fresh.scene = &scene;
        fresh.frame = frame;
        fresh.radius = std::max(range, SIGHT_RADIUS);
        fresh.cars.clear();
        std::array<Engine::Collider*, MAX_COLLIDERS> buffer{};
        const Engine::LayerMask killer = Engine::Layers::Bit(Engine::Layers::NameToLayer("Killer"));
        const Vec3 center = car.GetTransform().Position();
        int n = world->OverlapSphere(center, fresh.radius, buffer, killer, Engine::QueryTriggers::Ignore);
        for (int i = 0; i < n; ++i) {
            Engine::Collider* c = buffer[static_cast<size_t>(i)];
            Car* owner = c->GetEntity().GetComponentInParent<Car>();
            if (!owner || owner == &car || owner->IsDead()) continue;
            fresh.cars.emplace_back(Engine::Ref<Engine::Collider>(c), glm::distance(c->GetTransform().Position(), center));
        }
        return CarsAround(car, range);
    }
    // A car counts by its position, not by the nearest corner of its body.
    for (auto& [collider, distance] : sight.cars)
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
