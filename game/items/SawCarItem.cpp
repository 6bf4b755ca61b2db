/*
 * Cuts cars that touch a capsule at the blade, for a fixed time after activation. Activate shows
 * the blade, opens the cutting window and starts Timer; FixedUpdate then damages whatever car is
 * inside on each physics step, and Timer closes the window and raises completion. SetCutting
 * drives the sparks and the sound from whether a car is being touched.
 */
#include "game/items/SawCarItem.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/Car.h"
#include "game/flow/LevelController.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemSpawn.h"
#include "game/items/TargetSearch.h"

namespace Game {

void SawCarItem::Visit(Engine::SettingsVisitor& v) {
    CarItem::Visit(v);
    v.Field("_activeDuration", _activeDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_saw", _saw);
    v.Field("_force", _force);
    v.Field("_sawDamagePoint", _sawDamagePoint);
    v.Field("_damagerRadius", _damagerRadius, Engine::FieldDomain::Above(0));
    v.Field("_damagerHeight", _damagerHeight, Engine::FieldDomain::AtLeast(0));
    v.Field("_sawableMask", _sawableMask);
    v.Field("_sparkles", _sparkles);
}

void SawCarItem::Inject(Engine::Container& c) {
    CarItem::Inject(c);
    _levelController = c.Resolve<LevelController>();
    _physics = c.Resolve<Engine::PhysicsWorld>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void SawCarItem::Awake() {
    if (_saw) {
        // The full size must be saved here, because Activate shrinks the blade before growing it
        // back to this value.
        _sawScale = _saw->GetTransform().LocalScale();
        _saw->SetActive(false);
    }
    _owner = Carrier();
    if (_sparkles) _sparkles->GetEntity().SetActive(false);
}

void SawCarItem::Start() {
    // One slot per car of the level: the carrier's own body takes one of them.
    _playerColliders.assign(static_cast<size_t>(ItemSpawn::BotsAmount(_levelController.Get()) + 1), nullptr);
}

void SawCarItem::Activate() {
    if (_isActivated) return;
    if (_saw) {
        _saw->SetActive(true);
        Engine::Transform& t = _saw->GetTransform();
        // Shrunk first, so that the blade visibly grows; without a tween system it gets its full
        // size at once.
        t.SetLocalScale(t.LocalScale() * GROW_FROM);
        if (_tweens)
            Engine::TransformTweens::Scale(*_tweens, t, _sawScale, GROW_DURATION)
                .SetEase(Engine::Ease::OutBack)
                .SetTarget(this);
        else
            t.SetLocalScale(_sawScale);
    }
    // Both flags are set before the event. _isActivated stays set for good, while _isCutting lasts
    // only until Timer clears it.
    _isActivated = true;
    _isCutting = true;
    RaiseActivated();
    StartRoutine(Timer());
}

Engine::Routine SawCarItem::Timer() {
    co_await Engine::WaitSeconds{_activeDuration};
    // Its work is over, but it stays activated: a completing item cannot be activated again.
    _isCutting = false;
    // FixedUpdate returns early once _isCutting is false and would no longer switch these off, so
    // sparks and sound are ended here.
    SetCutting(false);
    RaiseCompleted();
}

void SawCarItem::FixedUpdate() {
    if (!_isCutting || !_physics || _playerColliders.empty()) return;
    const Engine::Transform& t = GetTransform();
    const Engine::Vec3 p = t.TransformPoint(_sawDamagePoint);
    const Engine::Vec3 r = t.Right();
    // Half to each side: a height of 1 puts the capsule's ends 0.5 units left and right of the
    // damage point, and a height of 0 makes them coincide.
    const float h = _damagerHeight * 0.5f;
    const int n = _physics->OverlapCapsule(p - r * h, p + r * h, _damagerRadius, _playerColliders,
                                           TargetSearch::MaskOf(_sawableMask), Engine::QueryTriggers::Ignore);
    bool cutting = false;
    for (int i = 0; i < n; ++i) {
        Car* car = _playerColliders[static_cast<size_t>(i)]->GetEntity().GetComponent<Car>();
        if (!car || car == _owner.Get()) continue;
        // The damage is not scaled by time: each step asks for the whole _force from each car
        // found, so the damage per second depends on the physics step rate.
        ItemEvents::Damage(Events(), *car, _force, _owner.Get(), ITEM_TYPE);
        // Contact alone counts, so sparks and sound also play when the damage is blocked.
        cutting = true;
    }
    SetCutting(cutting);
}

void SawCarItem::SetCutting(bool cutting) {
    // Acts on changes only. FixedUpdate calls this every step, and without the check the sound
    // would start anew each time.
    if (cutting == _isDamaging) return;
    _isDamaging = cutting;
    if (_sparkles) _sparkles->GetEntity().SetActive(cutting);
    if (cutting) {
        if (_audio) _sawPlayer = _audio->PlayFollowing("Saw", GetEntity(), 1.0f);
    } else {
        _sawPlayer.Stop();
    }
}

void SawCarItem::OnItemDestroyed() {
    // The item can go in mid-cut or while the blade is still growing, so both the following sound
    // and the tween registered under this target are ended.
    _sawPlayer.Stop();
    if (_tweens) _tweens->KillByTarget(this);
}

}  // namespace Game
