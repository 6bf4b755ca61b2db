/*
 * Runs a cycle of hidden crate, timed reload, shown crate and pick-up. Start begins it with the
 * start cooldown, and Update closes it by hiding the crate and starting Reload with the refresh
 * cooldown. _isEmpty is the switch between the two halves: only ShowCrate clears it, and Update
 * does nothing while it is set.
 */
#include "game/items/ItemSpawnPoint.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/flow/LevelController.h"
#include "game/items/AbilityHolder.h"
#include "game/items/CarItemsConfig.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemSpawn.h"
#include "game/items/TargetSearch.h"

namespace Game {

void ItemSpawnPoint::Visit(Engine::SettingsVisitor& v) {
    v.Field("_crate", _crate);
    v.Field("_particles", _particles);
    v.Field("_startCooldown", _startCooldown, Engine::FieldDomain::AtLeast(0));
    v.Field("_refreshCooldown", _refreshCooldown, Engine::FieldDomain::AtLeast(0));
    v.Field("_catchParticles", _catchParticles);
    v.Field("_pickupRadius", _pickupRadius, Engine::FieldDomain::Above(0));
    v.Field("_carMask", _carMask);
}

void ItemSpawnPoint::Inject(Engine::Container& c) {
    _itemEvents = c.Resolve<ItemEvents>();
    // Assigned only when the container has a table, so one given earlier through SetItemsConfig is
    // not replaced by null.
    if (auto config = c.ResolveShared<CarItemsConfig>()) _carItemsConfig = config;
    _levelController = c.Resolve<LevelController>();
    _physics = c.Resolve<Engine::PhysicsWorld>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
}

void ItemSpawnPoint::Start() {
    HideCrate();
    _reload = StartRoutine(Reload(_startCooldown));
    // The bots plus the player: 3 bots give 4 slots. Update hands this buffer to the overlap query
    // and skips its work while it is empty.
    _playerColliders.assign(static_cast<size_t>(ItemSpawn::BotsAmount(_levelController.Get()) + 1), nullptr);
    if (!_carItemsConfig) LogWarning("No CarItemsConfig is bound: this spawn point hands out nothing");
}

void ItemSpawnPoint::HideCrate() {
    if (_crate) _crate->SetActive(false);
    if (_particles) _particles->Stop();
    _isEmpty = true;
}

void ItemSpawnPoint::ShowCrate() {
    if (_crate) _crate->SetActive(true);
    if (_particles) _particles->Play();
    _isEmpty = false;
}

Engine::Routine ItemSpawnPoint::Reload(float delay) {
    // Listeners learn the delay before the wait begins, so they can run a countdown alongside it.
    StartedReload.Invoke(delay);
    co_await Engine::WaitSeconds{delay};
    ShowCrate();
}

void ItemSpawnPoint::Update() {
    if (_isEmpty || !_physics || _playerColliders.empty()) return;
    const Engine::Vec3 at = GetTransform().Position();
    const int n = _physics->OverlapSphere(at, _pickupRadius, _playerColliders, TargetSearch::MaskOf(_carMask),
                                          Engine::QueryTriggers::Ignore);
    AbilityHolder* taker = nullptr;
    // The first car in query order that has room wins, not the nearest. A car with no room is
    // passed over and leaves the crate for others.
    for (int i = 0; i < n && !taker; ++i) {
        auto* holder = _playerColliders[static_cast<size_t>(i)]->GetEntity().GetComponentInParent<AbilityHolder>();
        if (holder && !holder->IsMaxAbilitiesReached()) taker = holder;
    }
    if (!taker) return;

    if (_audio) _audio->PlayAt("BonusGot", at, 1.0f);
    // The effect goes under the scene root rather than the crate, because HideCrate below
    // deactivates the crate and would take a child with it.
    if (auto fx = _catchParticles.Get())  // free, with the template's own rotation
        ItemSpawn::Spawn(*this, *fx, nullptr, nullptr, _crate ? _crate->GetTransform().Position() : at);
    std::shared_ptr<const Engine::Template> item = _carItemsConfig ? _carItemsConfig->GenerateItem() : nullptr;
    if (item) {
        // Reported before Attach, so listeners hear of the pick-up before the item is handed over.
        if (Car* car = taker->GetCar())
            if (_itemEvents) _itemEvents->PickedUp.Invoke(ItemPickup{*car, CarItemsConfig::TypeOf(*item), item->Path()});
        taker->Attach(item);
    }
    // This runs even when no item was drawn, so an empty table still costs the crate. Hiding sets
    // _isEmpty at once, which keeps the next Update from giving out a second item during the
    // reload.
    HideCrate();
    _reload = StartRoutine(Reload(_refreshCooldown));
}

}  // namespace Game
