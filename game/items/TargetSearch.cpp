/*
 * Finds cars to aim at in two stages: a physics sphere query gathers colliders, then entity
 * positions are filtered by distance and angle. A caller can reduce the resulting list to its
 * nearest member and switch that car's marker. No state is kept between calls.
 */
#include "game/items/TargetSearch.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"

#include <array>

namespace Game {

std::vector<Engine::Collider*> TargetSearch::InCone(Engine::PhysicsWorld& physics, const Engine::Vec3& origin,
                                                    float radius, const Engine::Vec3& apex,
                                                    const Engine::Vec3& forward, float angle,
                                                    const Engine::Collider* ignore) {
    // The query fills this fixed buffer, so no more than MAX_CANDIDATES colliders are considered
    // in one call.
    std::array<Engine::Collider*, MAX_CANDIDATES> found{};
    const int n = physics.OverlapSphere(origin, radius, found, Engine::Layers::GetMask({"Killer"}),
                                        Engine::QueryTriggers::Ignore);
    std::vector<Engine::Collider*> out;
    for (int i = 0; i < n; ++i) {
        Engine::Collider* c = found[static_cast<size_t>(i)];
        if (!c || c == ignore) continue;
        const Engine::Vec3 at = c->GetEntity().GetTransform().Position();
        // Touching the sphere is not enough: the car itself must be in range, the
        // same test that lets a locked target go, or it would be locked again at once.
        if (glm::length(at - origin) > radius) continue;
        // Range is measured from origin but direction from apex, and the two may differ. With an
        // angle of 45, a car 10 ahead and 5 aside lies at about 26.6 degrees and is kept; one 5
        // ahead and 10 aside lies at about 63.4 and is dropped.
        if (Engine::Math::Angle(forward, at - apex) <= angle) out.push_back(c);
    }
    return out;
}

Engine::LayerMask TargetSearch::MaskOf(const std::vector<std::string>& layerNames) {
    // An empty list leaves the mask at 0, which selects no layer.
    Engine::LayerMask mask = 0;
    for (const auto& name : layerNames) mask |= Engine::Layers::Bit(Engine::Layers::NameToLayer(name));
    return mask;
}

Engine::Collider* TargetSearch::Nearest(const std::vector<Engine::Collider*>& candidates, const Engine::Vec3& from) {
    Engine::Collider* best = nullptr;
    float bestDistance = 0;
    for (Engine::Collider* c : candidates) {
        const float d = glm::length(c->GetEntity().GetTransform().Position() - from);
        // The first candidate is taken whatever its distance. The strict comparison then keeps the
        // earlier of equals: distances 8, 5, 5 pick the second.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void TargetSearch::MarkAimedAt(Engine::Entity& target, bool on) {
    if (Car* car = target.GetComponent<Car>()) on ? car->SetTarget() : car->UnsetTarget();
}

}  // namespace Game
