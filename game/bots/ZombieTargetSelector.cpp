/*
 * Looks for colliders around the car, scores the living zombies among them with Cost, and writes
 * the position of the chosen one into Target. The choice is remembered in _chased between ticks,
 * which is what lets OnUpdate favour it next time. When no zombie is found that memory is cleared
 * and Target stays as it was.
 */
#include "game/bots/ZombieTargetSelector.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bots/BotSenses.h"
#include "game/cars/Car.h"

#include <array>

namespace Game {

using Engine::TaskStatus;
using Engine::Vec3;

void ZombieTargetSelector::Visit(Engine::SettingsVisitor& v) {
    v.Field("VisionRange", VisionRange, Engine::FieldDomain::AtLeast(0));
    v.Field("TurnWeight", TurnWeight);
    v.Field("Target", Target);
}

void ZombieTargetSelector::OnAwake() { _car = GetComponentInParent<Car>(); }

// Height is ignored. With turnWeight 1, a zombie 10 units away costs 10 straight ahead, 15 at a
// right angle and 20 straight behind.
float ZombieTargetSelector::Cost(const Vec3& from, const Vec3& forward, const Vec3& to, float turnWeight) {
    Vec3 d{to.x - from.x, 0, to.z - from.z};
    float distance = glm::length(d);
    if (distance < 1e-4f) return 0;
    Vec3 heading{forward.x, 0, forward.z};
    // A heading without a ground part cannot be normalized, so the cost falls back to plain
    // distance.
    float cosine = glm::dot(heading, heading) > 1e-8f ? glm::dot(glm::normalize(heading), d / distance) : 1.0f;
    return distance * (1.0f + turnWeight * (1.0f - cosine) * 0.5f);
}

TaskStatus ZombieTargetSelector::OnUpdate() {
    Car* car = _car.Get();
    Engine::PhysicsWorld* world = car ? BotSenses::World(*car) : nullptr;
    if (!world) return TaskStatus::Failure;
    const Engine::Transform& t = car->GetTransform();
    const Vec3 from = t.Position(), forward = t.Forward();
    std::array<Engine::Collider*, MAX_COLLIDERS> found{};
    int n = world->OverlapSphere(from, VisionRange, found, Engine::Layers::ALL, Engine::QueryTriggers::Collide);
    Engine::Entity* best = nullptr;
    // A negative chasedCost means that the chased zombie was not among the hits.
    float bestCost = 0, chasedCost = -1;
    for (int i = 0; i < n; ++i) {
        Engine::Collider* c = found[size_t(i)];
        Engine::Entity& e = c->GetEntity();
        // A living zombie's body is a trigger; a dead one falls as a solid ragdoll.
        if (!c->IsTrigger() || !e.CompareTag("Zombie") || !e.ActiveInHierarchy()) continue;
        float cost = Cost(from, forward, e.GetTransform().Position(), TurnWeight);
        if (&e == _chased.Get()) chasedCost = cost;
        if (!best || cost < bestCost) {
            best = &e;
            bestCost = cost;
        }
    }
    if (!best) {
        _chased.Reset();
        return TaskStatus::Failure;
    }
    // With a chased cost of 20 the limit is 14: a rival at 15 is passed over, one at 13 takes its
    // place.
    if (chasedCost >= 0 && bestCost >= chasedCost * SWITCH_RATIO) best = _chased.Get();
    _chased = best;
    Target.SetValue(best->GetTransform().Position());
    return TaskStatus::Success;
}

}  // namespace Game
