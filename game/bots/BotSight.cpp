/*
 * Keeps one look per car, keyed by address; Keep empties the entry and returns it for the caller
 * to fill.
 */
#include "game/bots/BotSight.h"

#include "game/cars/Car.h"

namespace Game {

const BotSight::Seen* BotSight::Find(const Car& car, float radius) const {
    auto it = _seen.find(&car);
    // A look kept at radius 20 also answers a request for 10, so a caller needing the tighter
    // range must compare the stored distances.
    if (it == _seen.end() || it->second.car.Get() != &car || it->second.radius < radius) return nullptr;
    return &it->second;
}

BotSight::Seen& BotSight::Keep(const Car& car, float radius) {
    Seen& seen = _seen[&car];
    seen.car = Engine::Ref<Car>(const_cast<Car*>(&car));
    seen.radius = radius;
    seen.cars.clear();
    return seen;
}

}  // namespace Game
