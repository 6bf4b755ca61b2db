/*
 * Picks the car to chase and keeps that choice between ticks. OnUpdate sorts the cars in range by
 * distance, then weighs the nearest against the remembered one from LastTarget. With no car in
 * range it falls back on the remembered one alone.
 */
#include "game/bots/EnemySelector.h"

#include "game/bots/BotGeometry.h"
#include "game/bots/BotSenses.h"
#include "game/cars/Car.h"

#include <algorithm>

namespace Game {

using Engine::TaskStatus;
using Engine::Vec3;

void EnemySelector::Visit(Engine::SettingsVisitor& v) {
    v.Field("VisionRange", VisionRange, Engine::FieldDomain::AtLeast(0));
    v.Field("Offset", Offset);
    v.Field("Target", Target);
}

void EnemySelector::OnAwake() { _car = GetComponentInParent<Car>(); }

// A dead car counts as no target even while its entity still exists, so a wreck is not chased.
Engine::Entity* EnemySelector::LastTarget() const {
    Engine::Entity* e = _lastTarget.Get();
    if (!e) return nullptr;
    Car* car = e->GetComponentInParent<Car>();
    return car && car->IsDead() ? nullptr : e;
}

TaskStatus EnemySelector::OnUpdate() {
    if (!_car) return TaskStatus::Failure;
    const Engine::Transform& t = _car->GetTransform();
    const Vec3 position = t.Position();
    std::vector<Car*> cars = BotSenses::CarsAround(*_car, VisionRange);
    // Stable, so cars at equal distance stay in roster order and the choice between them does not
    // flicker.
    std::stable_sort(cars.begin(), cars.end(), [&](const Car* a, const Car* b) {
        return glm::distance(a->GetTransform().Position(), position) <
               glm::distance(b->GetTransform().Position(), position);
    });
    Engine::Entity* previous = LastTarget();
    if (!cars.empty()) {
        Engine::Entity& nearest = cars.front()->GetEntity();
        if (previous && BotGeometry::KeepPreviousTarget(position, t.Forward(), previous->GetTransform().Position(),
                                                        nearest.GetTransform().Position())) {
            Target.SetValue(previous->GetTransform().Position());
        } else {
            // The memory changes only here; a kept or followed target stays remembered for the
            // next tick.
            _lastTarget = &nearest;
            Target.SetValue(nearest.GetTransform().Position());
        }
        return TaskStatus::Success;
    }
    if (!previous) return TaskStatus::Failure;
    // With the defaults the limit is 10 + 5 = 15 units: at 12 Target is refreshed, at 20 it keeps
    // its last value and the task still succeeds.
    if (glm::distance(previous->GetTransform().Position(), position) <= VisionRange + Offset)
        Target.SetValue(previous->GetTransform().Position());
    return TaskStatus::Success;
}

}  // namespace Game
