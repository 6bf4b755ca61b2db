/*
 * Gives the carrier a shield shell for a set time; activation is announced before the timed
 * routine starts, and completion is raised whether or not there was a car to shield.
 */
#include "game/items/ShieldCarItem.h"

#include "engine/content/SettingsVisitor.h"
#include "game/cars/Car.h"

namespace Game {

void ShieldCarItem::Visit(Engine::SettingsVisitor& v) {
    CarItem::Visit(v);
    v.Field("_duration", _duration, Engine::FieldDomain::AtLeast(0));
}

void ShieldCarItem::Activate() {
    _isActivated = true;
    RaiseActivated();
    StartRoutine(Work());
}

Engine::Routine ShieldCarItem::Work() {
    Engine::Ref<Car> car = Carrier();
    if (car) car->CreateShieldCopy();
    co_await Engine::WaitSeconds{_duration};
    if (car) car->DestroyShieldCopy();
    RaiseCompleted();
}

}  // namespace Game
