/*
 * Answers the bots' questions about their surroundings from two services in the scene's container:
 * the car roster and the physics world. Nothing is cached, so each call reflects the current
 * positions. CarsAround copes with a missing roster itself, whereas IsOpen takes a reference, so
 * its caller must check the pointer from World first.
 */
#include "game/bots/BotSenses.h"

#include "engine/di/Container.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"

namespace Game {

using Engine::Vec3;

Engine::PhysicsWorld* BotSenses::World(const Engine::Component& component) {
    return component.GetScene().GetContainer().Resolve<Engine::PhysicsWorld>();
}

std::vector<Car*> BotSenses::CarsAround(const Car& car, float range) {
    std::vector<Car*> out;
    const CarsHolder* roster = car.GetScene().GetContainer().Resolve<CarsHolder>();
    // Written as a negation so that a NaN range is refused along with zero and negative ones.
    if (!roster || !(range > 0)) return out;
    const Vec3 center = car.GetTransform().Position();
    // Squared distances are compared, which avoids a root: with range 10, a car 6 and 8 units off
    // gives 100 <= 100 and is included.
    const float reach = range * range;
    for (const Engine::Ref<Car>& ref : roster->InPlay()) {
        Car* other = ref.Get();
        if (!other || other == &car || other->IsDead() || !other->GetEntity().ActiveInHierarchy()) continue;
        const Vec3 d = other->GetTransform().Position() - center;
        if (glm::dot(d, d) <= reach) out.push_back(other);
    }
    return out;
}

bool BotSenses::IsOpen(Engine::PhysicsWorld& world, const Vec3& origin, const Vec3& point) {
    const Engine::LayerMask scenery = Engine::Layers::Bit(Engine::Layers::NameToLayer("Default"));
    const Vec3 up = Engine::Math::UP * PROBE_HEIGHT;
    Engine::RaycastHit hit;
    if (world.Linecast(origin + up, point, hit, scenery, Engine::QueryTriggers::Ignore)) return false;
    // Starting 1 unit up with a length of 3, the ray accepts ground from 1 unit above the point to
    // 2 below it.
    return world.Raycast(point + up, -Engine::Math::UP, hit, GROUND_PROBE, scenery, Engine::QueryTriggers::Ignore);
}

}  // namespace Game
