/*
 * Runs a car from spawn to wreck: steering, drive force, visual lean, incoming damage and death.
 * Steering input turns the transform directly, while FixedUpdate pushes the rigid body along its
 * heading and Update refreshes the lean, wheels and drive event. Damage lowers Health, whose
 * ReachedZero event leads to Crush; Impact is separate and only pushes the body and locks the
 * controls for a while. Cooldowns are stored as timestamps and compared with Now(), and other
 * parts of the car learn of changes through events.
 */
#include "game/cars/Car.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/cars/CarEvents.h"
#include "game/cars/CarFeedback.h"
#include "game/cars/CarFeedbackSettings.h"
#include "game/cars/CarWreck.h"
#include "game/cars/Health.h"
#include "game/cars/PlayerInput.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::Quat;
using Engine::Vec3;
namespace Math = Engine::Math;

void Car::Visit(Engine::SettingsVisitor& v) {
    v.Field("_forwardForce", _forwardForce, Engine::FIELD_DEBUG);
    v.Field("_rotationSpeed", _rotationSpeed, Engine::FIELD_DEBUG);
    v.Field("_maxRollAngle", _maxRollAngle);
    v.Field("_rollSpeed", _rollSpeed);
    v.Field("_maxPitchAngle", _maxPitchAngle);
    v.Field("_pitchSpeed", _pitchSpeed);
    v.Field("_body", _body);
    v.Field("_forwardWheels", _forwardWheels);
    v.Field("_maxWheelRotationAngle", _maxWheelRotationAngle);
    v.Field("_wheelsSpeed", _wheelsSpeed);
    v.Field("_maxSlip", _maxSlip);
    v.Field("_hitch", _hitch);
    v.Field("_startDelay", _startDelay);
    v.Field("_groundCheckerPoint", _groundCheckerPoint);
    v.Field("_rotateAfterDamageCooldown", _rotateAfterDamageCooldown);
    v.Field("_driveSound", _driveSound);
    v.Field("_targetAimTemplate", _targetAimTemplate);
    v.Field("_lockReleaseSpeed", _lockReleaseSpeed);
    v.Field("_enginePitchSpeed", _enginePitchSpeed);
    v.Field("_stallSeconds", _stallSeconds);
    v.Field("_stallSpeed", _stallSpeed);
    v.Field("_backOffSeconds", _backOffSeconds);
    v.Field("_backOffForceShare", _backOffForceShare);
    v.Field("_stallSteering", _stallSteering);
    v.Field("_damageTakeCooldown", _damageTakeCooldown, Engine::FIELD_DEBUG);
    v.Field("_frontAngle", _impact.frontAngle);
    v.Field("_minHitForce", _impact.minHitForce);
    v.Field("_frontDamageFactor", _impact.frontDamageFactor);
    v.Field("_frontPushFactor", _impact.frontPushFactor);
    v.Field("_rehitSeconds", _impact.rehitSeconds);
    v.Field("_maxPushedSpeed", _impact.maxPushedSpeed);
    v.Field("_deathParticles", _deathParticles);
    v.Field("_smoke", _smoke);
    v.Field("_objectsToCopy", _objectsToCopy);
    v.Field("_shieldMat", _shieldMat);
    v.Field("_blinkColor", _blinkColor);
}

void Car::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _levelController = c.Resolve<LevelController>();
    _physics = c.Resolve<Engine::PhysicsWorld>();
    _events = c.Resolve<CarEvents>();
    const auto* feedback = c.Resolve<CarFeedbackSettings>();
    // Resetting first destroys the old feedback before the new one is built, and leaves none
    // behind when the settings disable it. Missing settings count as enabled.
    _feedback.reset();  // injected again: the newest services
    if (!feedback || feedback->enabled) _feedback = std::make_unique<CarFeedback>(*this, c);
}

// The constructor and destructor are defined here, where CarFeedback is a complete type, as a
// unique_ptr needs in order to delete it.
Car::Car() = default;

Engine::Material Car::DefaultShieldMaterial() {
    Engine::Material m;
    m.SetColor(Engine::Material::BASE_COLOR, {0.35f, 0.75f, 1.0f, 1.0f});
    m.SetColor(Engine::Material::EMISSION_COLOR, {0.1f, 0.35f, 0.6f, 1.0f});
    return m;
}
Car::~Car() = default;

float Car::Now() const { return GetTime().Now(); }

void Car::Awake() {
    _rb = GetComponent<Engine::RigidBody>();
    _health = GetComponent<Health>();
    if (!_rb) LogWarning("Car '" + GetEntity().Name() + "' has no RigidBody: it cannot drive or be pushed");
    if (!_health) LogWarning("Car '" + GetEntity().Name() + "' has no Health: it cannot be damaged to death");
}

void Car::OnEnable() { Enabled.Invoke(); }

void Car::Start() {
    _shieldCopies.assign(_objectsToCopy.size(), {});
    _isPlayer = GetEntity().GetComponentInChildren<PlayerInput>(true) != nullptr;
    if (_feedback && _isPlayer) _feedback->AddPlayerRing();
    if (_health) _reachedZeroSub = _health->ReachedZero.Subscribe([this] { Crush(CrushCause::Health); });
    // The cooldowns count from Start, so a new car is briefly held too; its engine stays off until
    // _startDelay has passed.
    _lastRotateTimestamp = Now();
    _lastDamageTimestamp = Now();
    _startTimestamp = Now();
    Started.Invoke();
    UnsetTarget();
    if (_events) _events->Spawned.Invoke(*this);
}

void Car::OnDestroy() {
    _reachedZeroSub.Reset();
    Removed.Invoke();
}

// Motion ---------------------------------------------------------------------

void Car::SetHorizontalInput(float h) {
    if (_steeringFilter) h = _steeringFilter(h);
    // The wish is kept before the cooldown zeroes the steering, because UpdateStall has to know
    // whether the driver is trying to get away.
    _steeringAsked = h;
    _horizontal = h;
    if (IsUnderRotationCooldown()) _horizontal = 0;
    _normalizedRotation = std::fabs(_horizontal);
    // Each call turns the car by one frame's worth, so a second call in the same frame would turn
    // it twice.
    float degrees = _horizontal * _rotationSpeed * GetTime().DeltaTime();
    if (degrees != 0) {
        auto& t = GetTransform();
        // Multiplying on the left turns the car about the world's up axis, not its own.
        t.SetRotation(Math::AngleAxis(degrees, Math::UP) * t.Rotation());
    }
}

// The comparisons are inclusive: a cooldown still holds at the exact moment it runs out.
bool Car::IsUnderRotationCooldown() const { return _rotateAfterDamageCooldown >= Now() - _lastRotateTimestamp; }
bool Car::IsUnderStartDelay() const { return _startDelay >= Now() - _startTimestamp; }
bool Car::IsUnderDamageCooldown() const { return _damageTakeCooldown >= Now() - _lastDamageTimestamp; }

void Car::FixedUpdate() {
    if (!_rb || _isDead) return;
    // Returning before UpdateStall means that locked time counts neither towards a stall nor
    // towards backing off.
    if (IsUnderRotationCooldown() || IsUnderStartDelay()) return;
    float accel = VerticalInput * _forwardForce * _speedMult;  // units/s²: independent of the mass
    // Backing off replaces the driver's throttle, and leaves out _speedMult, with a reverse push
    // of a fixed share of _forwardForce.
    if (UpdateStall(GetTime().DeltaTime())) accel = -_backOffForceShare * _forwardForce;
    if (accel != 0) _rb->AddForce(GetTransform().Forward() * (accel * _rb->Mass()), Engine::ForceMode::Force);
}

// Returns true while the car should reverse. Stalled time must build up without a break for
// _stallSeconds; one step that fails the test below starts it from zero. Once backing off begins,
// it runs its full time whatever the input.
bool Car::UpdateStall(float dt) {
    if (_backingOffFor > 0) {
        _backingOffFor -= dt;
        return true;
    }
    // The speed is signed, so a car sliding backwards also counts as getting nowhere.
    const float forward = glm::dot(Velocity(), GetTransform().Forward());
    // Stalled: driving with the engine on, steering to get away, and not getting anywhere. A car
    // nobody steers stays where it is, pressed against the wall.
    if (VerticalInput <= 0 || _speedMult <= 0 || _stallSeconds <= 0 || forward >= _stallSpeed ||
        std::fabs(_steeringAsked) < _stallSteering) {
        _stalledFor = 0;
        return false;
    }
    _stalledFor += dt;
    if (_stalledFor < _stallSeconds) return false;
    _stalledFor = 0;
    _backingOffFor = _backOffSeconds;
    if (_events) _events->Stalled.Invoke(*this);
    return true;
}

void Car::Update() {
    float dt = GetTime().DeltaTime();
    // A car that has come (nearly) to rest is free to steer and drive again.
    if (Speed() < _lockReleaseSpeed) _lastRotateTimestamp = -5;
    UpdateLean(dt);
    UpdateWheels(dt);
    Drove.Invoke(EnginePitch(), std::fabs(SideSpeed()) > _maxSlip);
    _damage.Tick(Now());
}

void Car::UpdateLean(float dt) {
    if (Engine::Entity* body = _body.Get()) {
        auto& bt = body->GetTransform();
        // The steering enters twice, once without its sign, so the roll grows with its square but
        // keeps its side: input 0.5 gives a quarter of _maxRollAngle, -0.5 a quarter the other
        // way.
        float roll = _normalizedRotation * _maxRollAngle * _horizontal;
        Quat q = glm::slerp(bt.LocalRotation(), Math::AngleAxis(roll, Math::FORWARD), Math::Clamp01(_rollSpeed * dt));
        float pitch = -(_maxPitchAngle * VerticalInput);
        // This blend starts from the rolled result and aims at a pure pitch, so it also takes back
        // some of the roll. The settled pose therefore depends on both speeds and on this order.
        q = glm::slerp(q, Math::AngleAxis(pitch, Math::RIGHT), Math::Clamp01(_pitchSpeed * dt));
        bt.SetLocalRotation(q);
    }
    // Only the body leans: the car itself keeps its heading and stays upright.
    auto& t = GetTransform();
    Vec3 f = t.LocalRotation() * Math::FORWARD;
    // A forward vector pointing straight up or down has no heading, so the rotation is left alone
    // then. Otherwise the yaw comes from x and z: forward (1, 0, 0) gives 90 degrees.
    if (std::fabs(f.x) + std::fabs(f.z) > 1e-6f) {
        float yaw = std::atan2(f.x, f.z) * Math::RAD2DEG;
        Quat upright = Math::AngleAxis(yaw, Math::UP);
        if (Math::Angle(upright, t.LocalRotation()) > 1e-3f) t.SetLocalRotation(upright);
    }
}

void Car::UpdateWheels(float dt) {
    Quat target = Math::AngleAxis(_maxWheelRotationAngle * _horizontal, Math::UP);
    // Clamping the share to 1 keeps a long frame from swinging the wheels past their target.
    float k = Math::Clamp01(_wheelsSpeed * dt);
    for (auto& wheel : _forwardWheels)
        if (Engine::Entity* w = wheel.Get())
            w->GetTransform().SetLocalRotation(glm::slerp(w->GetTransform().LocalRotation(), target, k));
}

Vec3 Car::Velocity() const { return _rb ? _rb->Velocity() : Vec3{0, 0, 0}; }
float Car::Speed() const { return glm::length(Velocity()); }
float Car::SideSpeed() const { return glm::dot(Velocity(), GetTransform().Right()); }

float Car::EnginePitch() const {
    float forward = GetTransform().InverseTransformDirection(Velocity()).z;
    // The result runs from 1 to 2. Half of _enginePitchSpeed gives 1.5, and reversing stays at 1.
    return 1.0f + Math::Clamp01(forward / _enginePitchSpeed);
}

// A car without a hitch part offers its own entity, so callers get a valid reference either way.
Engine::Entity& Car::Hitch() const { return _hitch ? *_hitch.Get() : GetEntity(); }

bool Car::IsGrounded() const {
    if (!_physics) return false;
    Vec3 origin = _groundCheckerPoint ? _groundCheckerPoint->GetTransform().Position() : GetTransform().Position();
    Engine::RaycastHit hit;
    Engine::LayerMask mask = Engine::Layers::Bit(Engine::Layers::NameToLayer("Default"));
    // Only solid colliders on the Default layer count as ground. Without a physics world the car
    // reports that it is in the air.
    return _physics->Linecast(origin, origin - Math::UP * GROUND_DISTANCE_FROM_CENTER, hit, mask,
                              Engine::QueryTriggers::Ignore);
}

void Car::SetMass(float mass) {
    if (_rb) _rb->SetMass(mass);
}

float Car::Mass() const { return _rb ? _rb->Mass() : 1.0f; }

void Car::SetTarget() { Targeted.Invoke(true); }

void Car::UnsetTarget() { Targeted.Invoke(false); }

Engine::Entity* Car::LevelRoot() const {
    auto* levels = _levelController.Get();
    return levels && levels->CurrentLevel() ? &levels->CurrentLevel()->GetEntity() : nullptr;
}

// Damage ---------------------------------------------------------------------

void Car::SetDead(bool dead) {
    if (dead && !_isDead) {
        // The flag is set before Died goes out, so listeners already see a dead car. Died fires
        // only on the change from alive to dead; setting false is silent.
        _isDead = true;
        Died.Invoke();
    }
    _isDead = dead;
}

void Car::SetLastDamageCar(Car* car) { _damage.SetLast(car, Now()); }

bool Car::IsShield() const {
    // The shield has no flag of its own: it is up while at least one copy exists.
    for (const auto& copy : _shieldCopies)
        if (copy) return true;
    return false;
}

DamageResult Car::Damage(float healthReduce, Car* damager) {
    if (_isDead) return {};  // a crushed car takes no more hits (it is gone at the end of the frame)
    // Hits that do no harm are still recorded and reported, with damage 0. They are marked as
    // blocked only if there was damage to stop, so a hit of 0 is not.
    if (healthReduce <= 0 || IsInvincible()) {
        _damage.RecordBlocked(damager, Now());
        DamageResult result{0.0f, healthReduce > 0, false};
        if (_events) _events->Hit.Invoke(CarHit{*this, damager, 0.0f, result.blocked, false});
        return result;
    }
    healthReduce *= _damageTakenFactor;
    _damage.RecordDamage(damager, healthReduce, Now());
    // The kill is worked out before Health changes, so that Hurt and Hit can already carry it.
    // With 30 health, a hit of 40 at factor 0.75 takes 30 and kills.
    DamageResult result{healthReduce, false,
                        _health && !_health->IsImmortal() && _health->Current() - healthReduce <= 0};
    const CarHit hit{*this, damager, healthReduce, false, result.killed};
    Hurt.Invoke(hit);
    if (_events) _events->Hit.Invoke(hit);
    // Reducing health can end in Crush through ReachedZero, so Damaged listeners may be dealing
    // with a car that is already dead.
    if (_health) _health->Reduce(healthReduce);
    Damaged.Invoke(healthReduce);
    return result;
}

void Car::Impact(float force, const Vec3& dir, const Vec3& hitpoint, std::optional<float> mass) {
    // The lock on steering and driving starts even for a car that has no body to push.
    _lastRotateTimestamp = Now();
    if (!_rb) return;
    // A given mass scales the push, but the car's own mass still resists it: force 5 with mass 4
    // on a car of mass 2 is an impulse of 20, a change of 10 units/s for a unit direction.
    float m = mass.value_or(_rb->Mass());
    Vec3 impulse{dir.x * force * m, 0.0f, dir.z * force * m};
    const float own = _rb->Mass();
    if (own > 0) impulse *= PushShare(_rb->Velocity(), impulse / own, _impact.maxPushedSpeed);
    _rb->AddForceAtPosition(impulse, hitpoint, Engine::ForceMode::Impulse);
}

// Works on the ground plane only. For velocity 10, a change of 20 the same way and maxSpeed 20: a
// = 400, b = 400, c = -300, so the root is 0.5 and the car ends at exactly 20.
float Car::PushShare(const Vec3& velocity, const Vec3& change, float maxSpeed) {
    const Engine::Vec2 v{velocity.x, velocity.z}, d{change.x, change.z};
    const float a = glm::dot(d, d);
    if (a <= 0 || glm::length(v + d) <= maxSpeed) return 1;
    // The largest s in 0..1 with |v + s d| <= maxSpeed: the root of a s² + b s + c = 0; a car
    // already faster has none (or a negative one) and takes none of a push that speeds it up.
    const float b = 2 * glm::dot(v, d), c = glm::dot(v, v) - maxSpeed * maxSpeed;
    // Without a real root the square root is taken as 0, leaving the point where the car is
    // slowest: a braking push is applied up to there, and one that speeds the car up clamps to 0.
    const float root = (-b + std::sqrt(std::max(0.0f, b * b - 4 * a * c))) / (2 * a);
    return std::clamp(root, 0.0f, 1.0f);
}

// Says whether a ram by this car counts. A refused ram does not renew its entry, so steady contact
// counts again once rehitSeconds have passed: with 0.5 s, a ram at 1.0 counts, one at 1.3 does
// not, one at 1.6 does. Old entries are dropped at each call, which keeps the list short.
bool Car::TakeRam(const Car* other) {
    const float now = Now();
    std::erase_if(_rams, [&](const Ram& r) { return now - r.at > _impact.rehitSeconds; });
    for (const Ram& r : _rams)
        if (r.by == other) return false;
    _rams.push_back({other, now});
    return true;
}

void Car::Crush(CrushCause cause) {
    if (_crushed) return;  // a car dies once, however many rules kill it in one frame
    // The flag is set before any event goes out, so a listener that calls Crush again returns at
    // once and the first cause stands.
    _crushed = true;
    _crushCause = cause;
    Crushed.Invoke();
    SetDead(true);
    if (_events) _events->Destroyed.Invoke(*this);
    Wrecked.Invoke();
    // The wreck is built from this car, so it has to come before the entity is destroyed.
    CarWreck::Build(*this, LevelRoot());
    GetScene().Destroy(GetEntity());
}

void Car::CreateShieldCopy() {
    // Copies share their index with _objectsToCopy. Slots already filled are skipped, so a
    // repeated call adds only what is missing, and an empty part leaves its slot empty.
    _shieldCopies.resize(_objectsToCopy.size());
    for (size_t i = 0; i < _objectsToCopy.size(); ++i) {
        if (_shieldCopies[i]) continue;
        if (Engine::Entity* part = _objectsToCopy[i].Get())
            _shieldCopies[i] = CarWreck::ShieldCopy(*part, _body ? _body.Get() : &GetEntity(), _shieldMat);
    }
}

void Car::DestroyShieldCopy() {
    for (auto& copy : _shieldCopies)
        if (copy) GetScene().Destroy(*copy);
}

}  // namespace Game
