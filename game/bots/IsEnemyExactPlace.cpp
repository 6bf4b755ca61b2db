/*
 * Tells whether another car stands in a chosen sector around the bot, and converts that choice to
 * and from JSON. OnUpdate gathers the directions to the cars in range and passes them to
 * AnyInSector, whose yes, no or missing answer becomes success, failure or a logged error. The
 * codec at the end takes one placing by name or number and refuses combinations.
 */
#include "game/bots/IsEnemyExactPlace.h"

#include "game/bots/BotGeometry.h"
#include "game/bots/BotSenses.h"
#include "game/cars/Car.h"

#include <cmath>

namespace Game {

using Engine::TaskStatus;
using Engine::Vec3;
using Placing = IsEnemyExactPlace::Placing;

void IsEnemyExactPlace::Visit(Engine::SettingsVisitor& v) {
    v.Field("VisionRange", VisionRange, Engine::FieldDomain::AtLeast(0));
    v.Field("Angle", Angle);
    v.Field("EnemyPlacement", EnemyPlacement);
}

void IsEnemyExactPlace::OnAwake() { _car = GetComponentInParent<Car>(); }

// Works on plain vectors, with no scene needed. The optional keeps an invalid placing apart from
// an ordinary no, which OnUpdate relies on to log it.
std::optional<bool> IsEnemyExactPlace::AnyInSector(Placing placing, const Vec3& forward, const Vec3& right,
                                                   const std::vector<Vec3>& directions, float angle) {
    auto any = [&](auto&& inside) {
        for (const Vec3& d : directions)
            if (inside(d)) return true;
        return false;
    };
    switch (placing) {
        case Placing::NoMatter: return !directions.empty();
        case Placing::InFront:
            return any([&](const Vec3& d) { return std::fabs(BotGeometry::SignedAngle(forward, d)) <= angle; });
        case Placing::Behind:
            // Measured from the reversed heading, so a car straight behind gives 0 instead of 180;
            // on level ground one 170 degrees off the heading gives 10 and counts at Angle 45.
            return any([&](const Vec3& d) { return std::fabs(BotGeometry::SignedAngle(-forward, d)) <= angle; });
        case Placing::Aside:
            // An unsigned angle from the right axis: a car 60 degrees to the right of the heading
            // is 30 from it and counts at Angle 45.
            return any([&](const Vec3& d) { return Engine::Math::Angle(right, d) <= angle; });
    }
    // Reached by values that are no enumerator, such as 6 (InFront and Behind combined).
    return std::nullopt;
}

TaskStatus IsEnemyExactPlace::OnUpdate() {
    if (!_car) return TaskStatus::Failure;
    const Engine::Transform& t = _car->GetTransform();
    std::vector<Vec3> directions;
    for (const Car* c : BotSenses::CarsAround(*_car, VisionRange))
        directions.push_back(c->GetTransform().Position() - t.Position());
    // Comes before the placing is judged, so an invalid one is logged only while some car is in
    // range.
    if (directions.empty()) return TaskStatus::Failure;
    std::optional<bool> inside = AnyInSector(EnemyPlacement, t.Forward(), t.Right(), directions, Angle);
    if (!inside) {
        LogError("EnemyPlacement " + std::to_string(static_cast<int>(EnemyPlacement)) +
                 " is out of range: expected exactly one of NoMatter (1), InFront (2), Behind (4), Aside (8)");
        return TaskStatus::Failure;
    }
    return *inside ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace Game

namespace Engine {

using Placing = Game::IsEnemyExactPlace::Placing;

void FieldCodec<Placing>::Read(const Json& j, void* v, ReadContext& ctx) const {
    static const std::pair<const char*, Placing> NAMES[] = {
        {"NoMatter", Placing::NoMatter}, {"InFront", Placing::InFront}, {"Behind", Placing::Behind},
        {"Aside", Placing::Aside}};
    int n = -1;
    // Guards the number comparison below: 2 reads as InFront, while 2.0 is not an integer in JSON
    // and ends in the error.
    const bool whole = j.is_number_integer() && Detail::ReadInt(j, n);
    for (auto& [name, value] : NAMES)
        if ((j.is_string() && j.get<std::string>() == name) || (whole && n == static_cast<int>(value))) {
            *static_cast<Placing*>(v) = value;
            return;
        }
    // The field is left untouched here and keeps the value it had.
    ctx.Error("expected exactly one of NoMatter (1), InFront (2), Behind (4), Aside (8), found " + j.dump());
}

Json FieldCodec<Placing>::Write(const void* v, const WriteContext&) const {
    switch (*static_cast<const Placing*>(v)) {
        case Placing::NoMatter: return "NoMatter";
        case Placing::InFront: return "InFront";
        case Placing::Behind: return "Behind";
        case Placing::Aside: return "Aside";
    }
    // A value without a name is written as its number, which Read then reports as an error.
    return static_cast<int>(*static_cast<const Placing*>(v));
}

}  // namespace Engine
