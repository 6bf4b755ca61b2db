/*
 * Tests the height every frame: a car at or below _mortalY is spared while it is still grounded,
 * and a dead one is skipped.
 */
#include "game/cars/CarFallChecker.h"

#include "engine/content/SettingsVisitor.h"
#include "game/cars/Car.h"

namespace Game {

void CarFallChecker::Visit(Engine::SettingsVisitor& v) { v.Field("_mortalY", _mortalY); }

void CarFallChecker::Awake() { _car = GetComponent<Car>(); }

void CarFallChecker::Update() {
    Car* car = _car.Get();
    if (!car || car->IsDead()) return;
    if (GetTransform().Position().y <= _mortalY && !car->IsGrounded()) car->Crush(CrushCause::Fall);
}

}  // namespace Game
