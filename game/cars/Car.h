#pragma once
// The component at the root of every car, the player's and the bots' alike.
// An input component below it writes HorizontalInput and VerticalInput every
// frame (PlayerInput for the player, the bot input for bots); the car turns
// on its vertical axis by the steering, is pushed forward while it drives,
// leans its body, turns its front wheels and plays its engine and skid
// sounds. It also keeps its damage: spawn protection, the shield, who hit it
// (for kill credit), and its death (Crush) into a blackened wreck.
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/cars/CarHit.h"
#include "game/cars/CarImpactRule.h"
#include "game/cars/CrushCause.h"
#include "game/cars/DamageRecord.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class RigidBody;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class CarEvents;
class Health;
class CarFeedback;
class GameController;
class LevelController;

class Car : public Engine::Component {
    WY_COMPONENT(Car)

public:
    static constexpr float GROUND_DISTANCE_FROM_CENTER = 1.0f;  // units
    static constexpr float LAST_DAMAGER_TIMEOUT = DamageRecord::LAST_DAMAGER_TIMEOUT;  // s
    static constexpr std::string_view EMISSION_COLOR = "_EmissionColor";

    // Events ----------------------------------------------------------------
    /// Once, when the car dies.
    Engine::Event<> Died;
    /// Health taken by each damaging hit.
    Engine::Event<float> Damaged;
    /// Another car rammed this one hard enough to hurt, blocked or not (the
    /// contact point and the push): the shake and the crash sound follow it.
    Engine::Event<const Engine::Vec3&, float> Rammed;
    /// The car's first frame, its spawn protection running.
    Engine::Event<> Started;
    /// The car enabled (again).
    Engine::Event<> Enabled;
    /// The car leaves the scene.
    Engine::Event<> Removed;
    /// Each frame: the engine pitch and whether the car skids.
    Engine::Event<float, bool> Drove;
    /// The aim over this car shows (true) or hides.
    Engine::Event<bool> Targeted;
    /// A hit got through spawn protection and the shield, before it is counted.
    Engine::Event<const CarHit&> Hurt;
    /// The car is crushed, before it dies.
    Engine::Event<> Crushed;
    /// The car is dead and counted, before its wreck is built.
    Engine::Event<> Wrecked;
    // Every car's Destroyed, Hit and Spawned: the match's CarEvents.

    // Motion ----------------------------------------------------------------
    /// Drive input, 0 or 1 in practice; written by the input component.
    float VerticalInput = 0;
    float HorizontalInput() const { return _horizontal; }
    /// Steering in -1..1; also turns the car at once (positive: right).
    void SetHorizontalInput(float h);
    /// Hands between the driver and the wheel: every steering asked for passes
    /// through `filter` first (headless player models; none by default).
    void SetSteeringFilter(std::function<float(float)> filter) { _steeringFilter = std::move(filter); }

    Engine::RigidBody* PhysicsBody() const { return _rb.Get(); }
    Engine::Entity& Hitch() const;
    /// Magnitude of the body's velocity, units/s.
    float Speed() const;
    /// Whether the car is backing off a stall (it drove into something it could not push).
    bool IsBackingOff() const { return _backingOffFor > 0; }
    /// Velocity along the car's right axis, units/s.
    float SideSpeed() const;
    Engine::Vec3 Velocity() const;
    bool IsPlayer() const { return _isPlayer; }
    bool IsGrounded() const;

    void SetSpeed(float objSpeed) { _forwardForce = objSpeed; }
    void SetControl(float mobility) { _rotationSpeed = mobility; }
    void SetMass(float mass);
    void SetSpeedMult(float boostMult) { _speedMult = boostMult; }
    float ForwardForce() const { return _forwardForce; }
    float RotationSpeed() const { return _rotationSpeed; }
    float SpeedMult() const { return _speedMult; }
    float Mass() const;
    /// The engine sound's pitch for the current velocity (1 .. 2).
    float EnginePitch() const;

    void SetTarget();
    void UnsetTarget();

    // Damage ----------------------------------------------------------------
    bool IsDead() const { return _isDead; }
    /// Writing true on a living car raises Died.
    void SetDead(bool dead);
    Car* LastDamageCar() const { return _damage.Last(); }
    void SetLastDamageCar(Car* car);
    Car* PrevDamageCar() const { return _damage.Prev(); }
    Car* MostDamageCar() const { return _damage.Most(); }
    const DamageRecord& Damages() const { return _damage; }
    CrushCause LastCrushCause() const { return _crushCause; }

    bool IsShield() const;
    bool IsUnderDamageCooldown() const;
    bool IsInvincible() const { return IsShield() || IsUnderDamageCooldown(); }
    bool IsUnderStartDelay() const;
    bool IsUnderRotationCooldown() const;

    /// Scales the health every later hit takes (the roster's easy start for the player).
    void SetDamageTakenFactor(float factor) { _damageTakenFactor = factor; }
    /// What a contact with another car does to this one (CarCollision applies it).
    const CarImpactRule& ImpactRule() const { return _impact; }
    float DamageTakenFactor() const { return _damageTakenFactor; }
    /// Takes health from this car and raises CarEvents::Hit once with what it
    /// did; a blocked or empty hit still records the damager.
    DamageResult Damage(float healthReduce, Car* damager);
    /// A horizontal push at hitpoint of dir × force × mass (the car's own mass by default).
    void Impact(float force, const Engine::Vec3& dir, const Engine::Vec3& hitpoint,
                std::optional<float> mass = std::nullopt);
    /// Whether a contact with `other` is a new ram (none from it landed in the
    /// impact rule's rehitSeconds); a new one is remembered.
    bool TakeRam(const Car* other);
    /// The share (0..1) of a speed change `change` that keeps velocity + change
    /// within maxSpeed across the ground (or within the speed it had, when faster).
    static float PushShare(const Engine::Vec3& velocity, const Engine::Vec3& change, float maxSpeed);
    /// Kills the car at once: explosion, Destroyed, a blackened wreck, and the car's removal.
    void Crush(CrushCause cause = CrushCause::Other);
    void CreateShieldCopy();
    void DestroyShieldCopy();

    Health* GetHealth() const { return _health.Get(); }
    /// The blinks, sounds, aim, particles and vibration listening to this car;
    /// none where the match leaves feedback out (CarFeedbackSettings).
    CarFeedback* Feedback() const { return _feedback.get(); }

    // Look (what the feedback shows) -------------------------------------------
    const std::vector<Engine::Ref<Engine::Entity>>& BlinkingParts() const { return _objectsToCopy; }
    const Engine::TemplateRef& TargetAimTemplate() const { return _targetAimTemplate; }
    const Engine::TemplateRef& DeathParticles() const { return _deathParticles; }
    Engine::Entity* Smoke() const { return _smoke.Get(); }
    const std::string& DriveSound() const { return _driveSound; }
    const Engine::Rgba& BlinkColor() const { return _blinkColor; }
    float SpawnProtection() const { return _damageTakeCooldown; }
    /// The current level's root, where the car's leftovers go (none between levels).
    Engine::Entity* LevelRoot() const;
    GameController* GetGameController() const { return _gameController.Get(); }

    Car();
    ~Car() override;

    // Hooks -----------------------------------------------------------------
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    friend class CarWreck;

    static Engine::Material DefaultShieldMaterial();
    float Now() const;
    void UpdateLean(float dt);
    /// Counts a stall; true while the car backs off.
    bool UpdateStall(float dt);
    void UpdateWheels(float dt);

    // Motion settings
    float _forwardForce = 1500;            // units/s² at full input
    float _rotationSpeed = 250;            // degrees/s at full steering
    float _maxRollAngle = 40;              // degrees
    float _rollSpeed = 7;                  // per second
    float _maxPitchAngle = 5;              // degrees
    float _pitchSpeed = 3;                 // per second
    Engine::Ref<Engine::Entity> _body;     // the visible body; its first child has the renderer
    std::vector<Engine::Ref<Engine::Entity>> _forwardWheels;
    float _maxWheelRotationAngle = 30;     // degrees
    float _wheelsSpeed = 5;                // per second
    float _maxSlip = 0.5f;                 // units/s of side speed before the skid sound
    Engine::Ref<Engine::Entity> _hitch;
    float _startDelay = 2;                 // s
    Engine::Ref<Engine::Entity> _groundCheckerPoint;
    float _rotateAfterDamageCooldown = 0.5f;  // s
    std::string _driveSound = "MediumDrive";
    Engine::TemplateRef _targetAimTemplate;
    float _lockReleaseSpeed = 1;           // units/s: below it the after-impact lock lets go at once
    float _enginePitchSpeed = 40;          // units/s where the engine pitch reaches 2
    // A car driving into what it cannot push (a wall, a wreck, a corner) while
    // its driver steers to get away backs off on its own: after _stallSeconds
    // under _stallSpeed forward at drive input with at least _stallSteering of
    // steering asked, it reverses at _backOffForceShare of its force for
    // _backOffSeconds, and the steering turns it away.
    float _stallSeconds = 0.8f;            // s; 0: never backs off
    float _stallSpeed = 1.5f;              // units/s forward
    float _stallSteering = 0.2f;           // of full lock
    float _backOffSeconds = 0.5f;          // s
    float _backOffForceShare = 0.3f;       // of _forwardForce

    // Damage settings
    float _damageTakeCooldown = 3;         // s of spawn protection (and of the start blink)
    CarImpactRule _impact;
    Engine::TemplateRef _deathParticles;
    Engine::Ref<Engine::Entity> _smoke;    // carries the smoke particle system
    std::vector<Engine::Ref<Engine::Entity>> _objectsToCopy;
    Engine::Material _shieldMat = DefaultShieldMaterial();  // the shield shell's material
    Engine::Rgba _blinkColor = Engine::Rgba::White();

    // Collaborators
    Engine::Ref<GameController> _gameController;
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<Engine::PhysicsWorld> _physics;
    CarEvents* _events = nullptr;  // the match's, kept alive by its container

    // Motion state
    float _horizontal = 0;
    float _steeringAsked = 0;  // the driver's last steering, before the after-impact lock
    std::function<float(float)> _steeringFilter;
    float _normalizedRotation = 0;
    float _speedMult = 1;
    float _lastRotateTimestamp = -5;  // s
    float _startTimestamp = 0;        // s
    float _lastDamageTimestamp = 0;   // s
    float _damageTakenFactor = 1;
    float _stalledFor = 0;     // s driving without getting anywhere
    float _backingOffFor = 0;  // s of backing off left
    Engine::Ref<Engine::RigidBody> _rb;
    Engine::Ref<Health> _health;
    bool _isPlayer = false;
    std::unique_ptr<CarFeedback> _feedback;  // sounds, blinks, aim marker, particles, vibration

    // Damage state
    DamageRecord _damage;
    bool _isDead = false;
    bool _crushed = false;
    CrushCause _crushCause = CrushCause::Other;
    std::vector<Engine::Ref<Engine::Entity>> _shieldCopies;
    Engine::Subscription _reachedZeroSub;
    struct Ram {
        const Car* by;  // compared only, never followed
        float at;       // s
    };
    std::vector<Ram> _rams;  // the rams that landed within the rehit time
};

}  // namespace Game
