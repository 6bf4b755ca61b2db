/*
 * Keeps this entity at the weighted mean of its sources' positions. The player events from
 * CarsHolder fill and empty the source list, and LateUpdate reads it each frame, after the Update
 * calls have moved things.
 */
#include "game/camera/AttachListenerToPlayer.h"

#include "engine/di/Container.h"
#include "game/match/CarsHolder.h"

namespace Game {

void AttachListenerToPlayer::Inject(Engine::Container& c) { _carsHolder = c.Resolve<CarsHolder>(); }

void AttachListenerToPlayer::OnEnable() {
    if (!_carsHolder) return;
    // The check keeps a second OnEnable from subscribing twice, as the subscriptions last until
    // OnDestroy.
    if (!_changedSub.IsActive())
        _changedSub = _carsHolder->PlayerChanged.Subscribe([this](Engine::Entity& car) { OnPlayerChanged(car); });
    if (!_diedSub.IsActive()) _diedSub = _carsHolder->PlayerDied.Subscribe([this] { OnPlayerDied(); });
}

void AttachListenerToPlayer::OnDestroy() {
    _changedSub.Reset();
    _diedSub.Reset();
}

void AttachListenerToPlayer::OnPlayerChanged(Engine::Entity& car) {
    if (_sources.empty()) _sources.push_back({});
    // The player's car takes slot 0, replacing the previous car rather than being averaged with
    // it.
    _sources[0] = {Engine::Ref<Engine::Entity>(&car), 1.0f};
}

void AttachListenerToPlayer::OnPlayerDied() {
    if (!_sources.empty()) _sources.erase(_sources.begin());
}

void AttachListenerToPlayer::LateUpdate() {
    Engine::Vec3 sum{0, 0, 0};
    float weight = 0;
    for (const Source& s : _sources)
        if (s.entity && s.weight > 0) {
            sum += s.entity->GetTransform().Position() * s.weight;
            weight += s.weight;
        }
    // With no live source the listener stays where it is.
    if (weight > 0) GetTransform().SetPosition(sum / weight);
}

}  // namespace Game
