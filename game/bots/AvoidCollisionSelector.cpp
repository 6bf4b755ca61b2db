/*
 * Finds a car in the way and turns it into a swerve point. OnAwake looks up the bot's car;
 * OnUpdate then walks the cars in range, tests each bearing against the heading and hands the
 * first match to BotGeometry::AvoidPoint, with BotSenses::IsOpen judging the preferred side.
 */
#include "game/bots/AvoidCollisionSelector.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/bots/BotGeometry.h"
#include "game/bots/BotSenses.h"
#include "game/cars/Car.h"

#include <cmath>

namespace Game {

using Engine::TaskStatus;
using Engine::Vec3;

void AvoidCollisionSelector::Visit(Engine::SettingsVisitor& v) {
    v.Field("Angle", Angle);
    v.Field("Range", Range, Engine::FieldDomain::AtLeast(0));
    v.Field("AvoidAngle", AvoidAngle);
    v.Field("AvoidRange", AvoidRange, Engine::FieldDomain::AtLeast(0));
    v.Field("Target", Target);
}

void AvoidCollisionSelector::OnAwake() { _car = GetComponentInParent<Car>(); }

TaskStatus AvoidCollisionSelector::OnUpdate() {
    if (!_car) return TaskStatus::Failure;
    Engine::PhysicsWorld* world = BotSenses::World(*_car);
    if (!world) return TaskStatus::Failure;
    const Engine::Transform& t = _car->GetTransform();
    const Vec3 forward = t.Forward();
    for (const Car* other : BotSenses::CarsAround(*_car, Range)) {
        // Signed, with right positive, so the cone test needs the size alone: with Angle 45 a car
        // at -30 counts and one at 60 is skipped.
        float a = BotGeometry::SignedAngle(forward, other->GetTransform().Position() - t.Position());
        if (std::fabs(a) > Angle) continue;
        // Away from the car in the way first: a car dead ahead is passed on the left.
        Vec3 point = BotGeometry::AvoidPoint(GetTransform().Position(), forward, -BotGeometry::Side(a), AvoidAngle,
                                             AvoidRange, [world](const Vec3& o, const Vec3& p) {
                                                 return BotSenses::IsOpen(*world, o, p);
                                             });
        // Written even when both sides are blocked, as AvoidPoint returns the second side
        // untested.
        Target.SetValue(point);
        return TaskStatus::Success;
    }
    return TaskStatus::Failure;
}

}  // namespace Game
