/*
 * Takes the gun from its carried pose through a short turn to firing, and resolves each shot as a
 * ray cast. Activate starts the turn, by tween or by routine, and both ways end in OnInFiringPose,
 * which sets IsActivated and starts the timer for completion. The timer fires nothing: shots come
 * from outside calls to Shoot, which passes on to Fire at most once per cooldown.
 */
#include "game/items/MinigunCarItem.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/Car.h"
#include "game/flow/LevelController.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemSpawn.h"

namespace Game {

void MinigunCarItem::Visit(Engine::SettingsVisitor& v) {
    CarItem::Visit(v);
    v.Field("_cooldown", _cooldown);
    v.Field("_duration", _duration);
    v.Field("_launchPoint", _launchPoint);
    v.Field("_minigunTransform", _minigunTransform);
    v.Field("_launchParticles", _launchParticles);
    v.Field("_hitParticlesTemplate", _hitParticlesTemplate);
    v.Field("_launchSound", _launchSound);
    v.Field("_healthReduce", _healthReduce);
    v.Field("_startRotation", _startRotation);
    v.Field("_launchRotation", _launchRotation);
}

void MinigunCarItem::Inject(Engine::Container& c) {
    CarItem::Inject(c);
    _levelController = c.Resolve<LevelController>();
    _physics = c.Resolve<Engine::PhysicsWorld>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void MinigunCarItem::Awake() {
    _car = Carrier();
    // Despite the names, _launchRotation is the carried pose and _startRotation the firing pose
    // that Activate turns to.
    if (_minigunTransform) _minigunTransform->GetTransform().SetLocalRotation(_launchRotation);
}

void MinigunCarItem::Activate() {
    // _isActivated is not cleared after completion, so an item can be activated once only.
    if (_isActivated || _isTurning) return;
    _isTurning = true;
    if (_tweens && _minigunTransform) {
        // The callback captures this, so the tween is tied to the component's life with KillWith.
        Engine::TransformTweens::RotateLocal(*_tweens, _minigunTransform->GetTransform(), _startRotation, TURN_DURATION)
            .KillWith(*this)
            .OnComplete([this] { OnInFiringPose(); });
    } else {
        StartRoutine(Turn());
    }
}

Engine::Routine MinigunCarItem::Turn() {
    // Stands in for the tween: the barrel waits the same time and then snaps, so firing starts no
    // earlier without a tween system.
    co_await Engine::WaitSeconds{TURN_DURATION};
    if (_minigunTransform) _minigunTransform->GetTransform().SetLocalRotation(_startRotation);
    OnInFiringPose();
}

void MinigunCarItem::OnInFiringPose() {
    _isTurning = false;
    _isActivated = true;
    RaiseActivated();
    StartRoutine(Firing());
}

Engine::Routine MinigunCarItem::Firing() {
    co_await Engine::WaitSeconds{Duration()};
    RaiseCompleted();
}

void MinigunCarItem::Shoot() {
    const float now = GetTime().Now();
    // With a cooldown of 1, after a shot at 10.0 s a call at 10.6 s is dropped and one at 11.2 s
    // fires. The initial timestamp of -5 lets the first shot through even at time 0.
    if (now - _lastLaunchTimestamp < _cooldown) return;
    _lastLaunchTimestamp = now;
    Fire();
}

// Needs _physics, which Fire checks first. `hit` is meaningful only when this returns true.
bool MinigunCarItem::CastPastCarrier(Engine::Vec3 from, const Engine::Vec3& direction, Engine::RaycastHit& hit) const {
    const Engine::LayerMask killer = Engine::Layers::GetMask({"Killer"});
    const Engine::Vec3 dir = Engine::Math::SafeNormalize(direction);
    const Car* carrier = _car.Get();
    // Aimed down at a lower car, the shot from a high turret crosses its own
    // bonnet: it goes on from there (a ray from inside a body does not meet it).
    for (int i = 0; i < MAX_CARRIER_CROSSINGS; ++i) {
        if (!_physics->Raycast(from, dir, hit, RAY_LENGTH, killer, Engine::QueryTriggers::Ignore)) return false;
        if (!carrier || hit.collider->GetEntity().GetComponentInParent<Car>() != carrier) return true;
        // A hit on the carrier 0.5 units out makes the next cast start at 0.51. If all 4 casts
        // meet the carrier, the shot counts as a miss.
        from = hit.point + dir * CARRIER_STEP;
    }
    return false;
}

void MinigunCarItem::Fire() {
    // Counted before any check, so ShotCount includes shots that hit nothing.
    ++_shots;
    if (!_physics || !_launchPoint) return;
    const Engine::Transform& muzzle = _launchPoint->GetTransform();
    Engine::RaycastHit hit;
    // A miss ends here, without sound, muzzle particles or hit effect.
    if (!CastPastCarrier(muzzle.Position(), muzzle.Forward(), hit)) return;
    Car* target = hit.collider->GetEntity().GetComponent<Car>();
    if (target && target != _car.Get()) ItemEvents::Damage(Events(), *target, _healthReduce, _car.Get(), ITEM_TYPE);
    if (_audio && !_launchSound.empty()) _audio->PlayAt(_launchSound, GetEntity(), 1.0f);
    if (_launchParticles) _launchParticles->Play();
    if (auto tpl = _hitParticlesTemplate.Get())
        ItemSpawn::Spawn(*this, *tpl, ItemSpawn::LevelRoot(_levelController.Get()), nullptr, hit.point, muzzle.Rotation());
}

}  // namespace Game
