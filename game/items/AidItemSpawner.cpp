/*
 * Runs a two-state cycle, empty or full, held in _isEmpty. Start and an accepted trigger both hide
 * the pack and start Reload, whose end makes the spawner full again. Because triggers are ignored
 * while it is empty, no second Reload starts while one is waiting.
 */
#include "game/items/AidItemSpawner.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Layers.h"
#include "game/cars/Car.h"
#include "game/cars/Health.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemSpawn.h"

namespace Game {

void AidItemSpawner::Visit(Engine::SettingsVisitor& v) {
    v.Field("_aid", _aid);
    v.Field("_particles", _particles);
    v.Field("_startCooldown", _startCooldown, Engine::FieldDomain::AtLeast(0));
    v.Field("_refreshCooldown", _refreshCooldown, Engine::FieldDomain::AtLeast(0));
    v.Field("_catchParticles", _catchParticles);
    v.Field("_restoreAmount", _restoreAmount, Engine::FieldDomain::AtLeast(0).AtMost(1000000));
}

void AidItemSpawner::Inject(Engine::Container& c) {
    _itemEvents = c.Resolve<ItemEvents>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
}

void AidItemSpawner::Start() {
    HidePack();
    _reload = StartRoutine(Reload(_startCooldown));
}

void AidItemSpawner::HidePack() {
    if (_aid) _aid->SetActive(false);
    if (_particles) _particles->Stop();
    _isEmpty = true;
}

// With both cooldowns at 5, the first pack appears 5 s after Start, and one taken at 12 s is back
// at 17 s.
Engine::Routine AidItemSpawner::Reload(float delay) {
    co_await Engine::WaitSeconds{delay};
    if (_aid) _aid->SetActive(true);
    if (_particles) _particles->Play();
    _isEmpty = false;
}

// Whatever enters on the Killer layer spends the pack; healing and the event also need a Health
// found by GetComponentInParent.
void AidItemSpawner::OnTriggerEnter(Engine::Collider& other) {
    Engine::Entity& e = other.GetEntity();
    if (_isEmpty || e.Layer() != Engine::Layers::NameToLayer("Killer")) return;
    const Engine::Vec3 at = _aid ? _aid->GetTransform().Position() : GetTransform().Position();
    if (auto fx = _catchParticles.Get()) ItemSpawn::Spawn(*this, *fx, nullptr, nullptr, at);
    if (Health* health = e.GetComponentInParent<Health>()) {
        health->Restore(_restoreAmount);
        // The event carries the configured amount, not the health gained: a car 20 short of its
        // maximum still reports 50.
        if (Car* car = e.GetComponentInParent<Car>(); car && _itemEvents) _itemEvents->AidPickedUp.Invoke(AidPickup{*car, _restoreAmount});
    }
    HidePack();
    _reload = StartRoutine(Reload(_refreshCooldown));
    if (_audio) _audio->PlayAt("Heal", GetTransform().Position(), 1.0f);
}

}  // namespace Game
