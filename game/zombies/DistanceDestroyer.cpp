/*
 * Removes its entity once the player's car is farther away than _distance, testing the gap every
 * few frames to keep the cost low.
 */
#include "game/zombies/DistanceDestroyer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"

namespace Game {

void DistanceDestroyer::Visit(Engine::SettingsVisitor& v) {
    v.Field("_distance", _distance, Engine::FieldDomain::AtLeast(0));
    v.Field("_framesForCheck", _framesForCheck, Engine::FieldDomain::AtLeast(1));
}

void DistanceDestroyer::Inject(Engine::Container& c) {
    _carsHolder = c.Resolve<CarsHolder>();
    _pool = c.Resolve<Engine::ObjectPool>();
}

void DistanceDestroyer::Update() {
    // With _framesForCheck = 10 the test runs on the 10th, 20th and 30th update; a value of 1
    // tests on every update.
    if (++_frameCounter < _framesForCheck) return;
    _frameCounter = 0;
    Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    if (!player) return;
    Engine::Vec3 d = player->GetTransform().Position() - GetTransform().Position();
    // Comparing squares avoids a square root. An object exactly at _distance stays.
    if (glm::dot(d, d) <= _distance * _distance) return;
    Engine::Entity& self = GetEntity();
    if (Engine::ObjectPool* pool = _pool.Get()) pool->Return(self);
    else GetScene().Destroy(self);
    // Raised for both outcomes, after the entity was returned or destroyed.
    ObjectDestroyed.Invoke();
}

}  // namespace Game
