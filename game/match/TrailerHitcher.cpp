/*
 * The PlayerChanged event and a late look in Start both lead to OnPlayerChanged, which frees the
 * trailer from the old car and starts a routine that waits for the new one to land. The routine
 * reuses the living trailer or has MakeTrailer build one, then attaches it. _hitching holds that
 * routine, so a newer car can replace the wait.
 */
#include "game/match/TrailerHitcher.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/cars/Trailer.h"
#include "game/match/CarsHolder.h"

namespace Game {

void TrailerHitcher::Visit(Engine::SettingsVisitor& v) { v.Field("_trailerTemplate", _trailerTemplate); }

void TrailerHitcher::Inject(Engine::Container& c) {
    _carsHolder = c.Resolve<CarsHolder>();
    _container = &c;
}

void TrailerHitcher::OnEnable() {
    if (CarsHolder* holder = _carsHolder.Get())
        _playerSub = holder->PlayerChanged.Subscribe([this](Engine::Entity& player) { OnPlayerChanged(player); });
}

// A routine already running means PlayerChanged came after OnEnable, so that car is not handled
// twice.
void TrailerHitcher::Start() {
    // The player's car may have come before this arena.
    if (CarsHolder* holder = _carsHolder.Get(); holder && holder->Player() && !_hitching.IsRunning())
        OnPlayerChanged(holder->Player()->GetEntity());
}

void TrailerHitcher::OnDisable() {
    _playerSub.Reset();
    _diedSub.Reset();
}

void TrailerHitcher::OnPlayerChanged(Engine::Entity& player) {
    Car* car = player.GetComponent<Car>();
    if (!car) return;
    if (Trailer* trailer = _trailer.Get()) trailer->OnDead();  // off the old car first
    _diedSub = car->Died.Subscribe([this] {
        if (Trailer* trailer = _trailer.Get()) trailer->OnDead();
    });
    // If the player changes again before landing, the old routine must not stay behind and attach
    // the trailer to the former car.
    StopRoutine(_hitching);
    _hitching = StartRoutine(HitchOnceGrounded(Engine::Ref<Car>(car)));
}

Engine::Routine TrailerHitcher::HitchOnceGrounded(Engine::Ref<Car> car) {
    // A new car drops in from above its spawn point: hitch it where it lands.
    while (car && !car->IsDead() && !car->IsGrounded()) co_await Engine::NextFrame{};
    // The wait also ends when the car is gone or dies in the air.
    if (!car || car->IsDead()) co_return;
    Trailer* trailer = _trailer ? _trailer.Get() : MakeTrailer(*car);
    if (trailer) trailer->Attach(car->GetEntity());
}

Trailer* TrailerHitcher::MakeTrailer(const Car& car) {
    auto tpl = _trailerTemplate.Get();
    Engine::ContentLibrary* content = GetScene().Content();
    if (!tpl || !content) {
        LogError("No trailer template to hitch behind '" + car.GetEntity().Name() + "'");
        return nullptr;
    }
    Engine::ContentErrors errors;
    const Engine::Vec3 at = car.GetTransform().Position();
    Engine::Entity* e = content->Instantiate(*tpl, GetScene(), &GetEntity(), errors, _container, &at);
    errors.LogAll(TypeName());
    Trailer* trailer = e ? e->GetComponent<Trailer>() : nullptr;
    // An instance without a Trailer is destroyed rather than left in the level; _trailer stays
    // empty, so the next car tries again.
    if (e && !trailer) {
        LogError("Template '" + tpl->Path() + "' has no Trailer at its root");
        GetScene().Destroy(*e);
    }
    _trailer = trailer;
    return trailer;
}

}  // namespace Game
