/*
 * Passes the player's car to the populator on the same entity, now and at each change. Without a
 * cars holder it only logs a warning.
 */
#include "game/zombies/ZombieAnchorSetter.h"

#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/zombies/ZombiePopulator.h"

namespace Game {

void ZombieAnchorSetter::Inject(Engine::Container& c) { _carsHolder = c.Resolve<CarsHolder>(); }

void ZombieAnchorSetter::Start() {
    CarsHolder* holder = _carsHolder.Get();
    if (!holder) {
        LogWarning("No cars holder: the zombie populator gets no anchor");
        return;
    }
    // Subscribing alone would miss a player set before this Start, so the current one is handed
    // over as well.
    _playerSub = holder->PlayerChanged.Subscribe([this](Engine::Entity& player) { OnPlayerChanged(player); });
    if (Car* player = holder->Player()) OnPlayerChanged(player->GetEntity());
}

// Drops the callback, which holds a bare pointer to this component.
void ZombieAnchorSetter::OnDestroy() { _playerSub.Reset(); }

void ZombieAnchorSetter::OnPlayerChanged(Engine::Entity& player) {
    if (ZombiePopulator* populator = GetComponent<ZombiePopulator>()) populator->SetAnchor(player);
}

}  // namespace Game
