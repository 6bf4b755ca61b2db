/*
 * Writes an avoidance point for the bot into Target, using the car cached by OnAwake and the
 * physics world looked up at each tick. A tick that fails returns before the write, so Target
 * keeps its earlier value.
 */
#include "game/bots/NearPointSelector.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "game/bots/BotGeometry.h"
#include "game/bots/BotSenses.h"
#include "game/cars/Car.h"

namespace Game {

using Engine::TaskStatus;
using Engine::Vec3;

void NearPointSelector::Visit(Engine::SettingsVisitor& v) {
    v.Field("AvoidAngle", AvoidAngle);
    v.Field("AvoidRange", AvoidRange, Engine::FieldDomain::AtLeast(0));
    v.Field("Target", Target);
}

void NearPointSelector::OnAwake() { _car = GetComponentInParent<Car>(); }

TaskStatus NearPointSelector::OnUpdate() {
    if (!_car || !_car->IsGrounded()) return TaskStatus::Failure;
    Engine::PhysicsWorld* world = BotSenses::World(*_car);
    if (!world) return TaskStatus::Failure;
    const float side = Engine::Random::Value() <= 0.5f ? 1.0f : -1.0f;
    // The side is drawn afresh at each tick, so a later tick may aim at the opposite side. The
    // lambda borrows the world pointer, which was checked above.
    Vec3 point = BotGeometry::AvoidPoint(GetTransform().Position(), _car->GetTransform().Forward(), side, AvoidAngle,
                                         AvoidRange, [world](const Vec3& o, const Vec3& p) {
                                             return BotSenses::IsOpen(*world, o, p);
                                         });
    Target.SetValue(point);
    return TaskStatus::Success;
}

}  // namespace Game
