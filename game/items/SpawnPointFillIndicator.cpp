/*
 * Drives a fill bar from the spawn point's reload event. A reload puts the bar back to empty in
 * its starting colour and tweens the fill to full over the given delay, and the end of that tween
 * starts the endless pulse.
 */
#include "game/items/SpawnPointFillIndicator.h"

#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIImage.h"
#include "game/items/ItemSpawnPoint.h"

namespace Game {

void SpawnPointFillIndicator::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void SpawnPointFillIndicator::Awake() {
    _fillBar = GetComponent<Engine::UIImage>();
    // Remembered now because the pulse changes the bar's colour and a new reload has to start from
    // the original one.
    if (_fillBar) _startColor = _fillBar->Color();
    _spawnPoint = GetEntity().GetComponentInParent<ItemSpawnPoint>();
    if (_spawnPoint) _reloadSub = _spawnPoint->StartedReload.Subscribe([this](float d) { OnStartedReload(d); });
}

float SpawnPointFillIndicator::Fill() const { return _fillBar ? _fillBar->FillAmount() : 0.0f; }
Engine::Rgba SpawnPointFillIndicator::Color() const { return _fillBar ? _fillBar->Color() : _startColor; }

void SpawnPointFillIndicator::OnStartedReload(float delay) {
    if (!_fillBar) return;
    Engine::UIImage* bar = _fillBar.Get();
    // Killed before the reset, or a fill still running would write over the values set below.
    if (_tweens) _tweens->KillByTarget(bar);
    bar->SetColor(_startColor);
    bar->SetFillAmount(0);
    // With no tween system the bar jumps straight to full and does not pulse.
    if (!_tweens) {
        bar->SetFillAmount(1);
        return;
    }
    _tweens->To<float>([bar] { return bar->FillAmount(); }, [bar](float f) { bar->SetFillAmount(f); }, 1.0f, delay)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(bar)
        .OnComplete([this] { Pulse(); });
}

void SpawnPointFillIndicator::Pulse() {
    Engine::UIImage* bar = _fillBar.Get();
    if (!bar || !_tweens) return;
    // Yoyo runs 0.5 s to white and 0.5 s back, so one whole pulse lasts 1 s.
    Engine::ColorTweens::To(*_tweens, *bar, Engine::Rgba::White(), PULSE_TIME)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(Engine::Tween::INFINITE_LOOPS, Engine::LoopType::Yoyo);
}

void SpawnPointFillIndicator::OnDestroy() {
    // The fill tween holds a raw pointer to the bar and its completion calls into this component,
    // so it must not outlive them.
    if (_tweens && _fillBar) _tweens->KillByTarget(_fillBar.Get());
    _reloadSub.Reset();
}

}  // namespace Game
