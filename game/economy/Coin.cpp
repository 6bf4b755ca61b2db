/*
 * Plays a coin's short life: Play starts the bounce, its completion calls Burst, and Burst starts
 * the routine that removes the entity. Without a tween system Play bursts at once.
 */
#include "game/economy/Coin.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/economy/EconomyManager.h"

namespace Game {

void Coin::Visit(Engine::SettingsVisitor& v) {
    v.Field("_coinDestroyParticles", _coinDestroyParticles);
    v.Field("_coinVisual", _coinVisual);
}

void Coin::Inject(Engine::Container& c) {
    _tweens = c.Resolve<Engine::TweenSystem>();
    _pool = c.Resolve<Engine::ObjectPool>();
}

void Coin::Play() {
    // Burst hides the visual, so a coin reused from the pool has to show it again.
    if (_coinVisual) _coinVisual->SetActive(true);
    _bouncing = true;
    Engine::Transform& t = GetTransform();
    if (!_tweens) {
        Burst();
        return;
    }
    // Three one-way loops end at the top: the burst comes after 1.2 s, 5 units above the start.
    Engine::TransformTweens::Move(*_tweens, t, t.Position() + t.Up() * BOUNCE_HEIGHT, BOUNCE_DURATION)
        .SetLoops(BOUNCE_LOOPS, Engine::LoopType::Yoyo)
        .SetTarget(this)
        .OnComplete([this] { Burst(); });
}

void Coin::Burst() {
    _bouncing = false;
    if (_coinDestroyParticles) _coinDestroyParticles->Play();
    EconomyManager::PlayCoinSound();
    if (_coinVisual) _coinVisual->SetActive(false);
    StartRoutine(Removing());
}

Engine::Routine Coin::Removing() {
    co_await Engine::WaitSeconds{REMOVE_DELAY};
    if (_pool) _pool->Return(GetEntity());
    else GetScene().Destroy(GetEntity());
}

void Coin::OnDespawned() {
    // The tween's callback holds this coin, so a bounce cut short must not go on into its next
    // use.
    if (_tweens) _tweens->KillByTarget(this);
    _bouncing = false;
}

}  // namespace Game
