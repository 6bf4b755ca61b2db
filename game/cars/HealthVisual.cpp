/*
 * Shows a car's health on two bars: the main one jumps to the new share, while the damaged one
 * follows by tween. Health changes drive both through UpdateVisual, but only while the component
 * is enabled. LateUpdate sets the colour and the facing each frame.
 */
#include "game/cars/HealthVisual.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIImage.h"
#include "game/cars/Car.h"
#include "game/cars/Health.h"

namespace Game {

void HealthVisual::Visit(Engine::SettingsVisitor& v) {
    v.Field("_bar", _bar);
    v.Field("_damagedBar", _damagedBar);
    v.Field("_fillSpeed", _fillSpeed, Engine::FieldDomain::AtLeast(0));
    v.Field("_playerColor", _playerColor);
}

void HealthVisual::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void HealthVisual::Awake() {
    _health = GetEntity().GetComponentInParent<Health>();
    // The bar's own colour, read before LateUpdate can paint it with the player's.
    if (_bar) _barColor = _bar->Color();
}

void HealthVisual::OnEnable() {
    if (!_health) return;
    _changedSub = _health->Changed.Subscribe([this](float) { UpdateVisual(false); });
    // Catches up at once, without a tween, on changes missed while disabled.
    UpdateVisual(true);
}

void HealthVisual::OnDisable() {
    _changedSub.Reset();
    StopDamaged();
}

float HealthVisual::Fill() const { return _bar ? _bar->FillAmount() : 0.0f; }
Engine::Rgba HealthVisual::BarColor() const { return _bar ? _bar->Color() : _barColor; }
float HealthVisual::DamagedFill() const { return _damagedBar ? _damagedBar->FillAmount() : 0.0f; }

void HealthVisual::StopDamaged() {
    if (_tweens && _damagedBar) _tweens->KillByTarget(_damagedBar.Get());
}

void HealthVisual::UpdateVisual(bool fast) {
    // A tween left running would go on pulling the damaged bar to its old goal.
    StopDamaged();
    if (!_health) return;
    const float f = _health->Normalized();
    if (_bar) _bar->SetFillAmount(f);
    Engine::UIImage* damaged = _damagedBar.Get();
    if (!damaged) return;
    if (fast || !_tweens || _fillSpeed <= 0) {
        damaged->SetFillAmount(f);
        return;
    }
    // From 100 to 60 health the main bar is already at 0.6 while this one eases down from 1; a
    // further hit restarts it from the fill shown then.
    _tweens->To<float>([damaged] { return damaged->FillAmount(); }, [damaged](float v) { damaged->SetFillAmount(v); }, f,
                       _fillSpeed)
        .SetTarget(damaged);
}

void HealthVisual::LateUpdate() {
    // The roster marks the player after the car is built: look every frame.
    if (_bar) {
        Car* car = GetEntity().GetComponentInParent<Car>();
        _bar->SetColor(car && car->IsPlayer() ? _playerColor : _barColor);
    }
    const Engine::Vec3 forward = glm::normalize(Engine::Vec3{FORWARD_X, 0, FORWARD_Z});
    // Set again each frame, so the bar keeps one fixed facing however the car above it turns.
    GetTransform().SetRotation(Engine::Math::LookRotation(forward, Engine::Math::UP));
}

}  // namespace Game
