/*
 * Sets the carrier's speed multiplier, waits for the duration in a routine, sets the multiplier
 * back to 1 and raises Completed.
 */
#include "game/items/BoostCarItem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"

namespace Game {

void BoostCarItem::Visit(Engine::SettingsVisitor& v) {
    CarItem::Visit(v);
    v.Field("_duration", _duration, Engine::FieldDomain::AtLeast(0));
    v.Field("_boostMult", _boostMult, Engine::FieldDomain::AtLeast(0));
    v.Field("_boostParticles", _boostParticles);
}

void BoostCarItem::Awake() { _car = Carrier(); }

void BoostCarItem::Activate() {
    _isActivated = true;
    RaiseActivated();
    StartRoutine(Work());
}

// Without a carrier the wait and Completed still happen, so the holder can remove the item.
Engine::Routine BoostCarItem::Work() {
    if (_car) _car->SetSpeedMult(_boostMult);
    for (auto& p : _boostParticles)
        if (p) p->Play();
    co_await Engine::WaitSeconds{Duration()};
    // Back to the plain drive, whatever it was before.
    if (_car) _car->SetSpeedMult(1);
    RaiseCompleted();
}

}  // namespace Game
