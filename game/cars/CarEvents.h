#pragma once
// The cars' events of one match, one list for every car, so that the roster,
// the kills handler, the trace and tests hear every car without holding any.
// The match binds one in its container; each car resolves it in Inject.
#include "engine/events/Event.h"
#include "game/cars/CarHit.h"

namespace Engine {
class Entity;
}

namespace Game {

class Car;

class CarEvents {
public:
    /// A car crushed.
    Engine::Event<Car&> Destroyed;
    /// A car hit by another car or a weapon, blocked hits included, once per hit.
    Engine::Event<const CarHit&> Hit;
    /// A car started (its first frame): the trace's spawn record.
    Engine::Event<Car&> Spawned;
    /// A trailer (its entity) was hitched behind a car.
    Engine::Event<Engine::Entity&, Car&> TrailerAttached;
    /// A car drove into what it could not push and starts backing off (stuck time).
    Engine::Event<Car&> Stalled;
    /// A trailer let go of its car.
    Engine::Event<Engine::Entity&> TrailerReleased;
};

}  // namespace Game
