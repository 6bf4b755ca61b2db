#pragma once
// What a car shows and plays in reaction to its rules: the start and hit
// blinks on the emission colour of its blinking parts, the engine, skid and
// ram sounds, the aim marker, sparks at a ram, smoke then fire while its
// health is low, the explosion, smoke and scorch mark at death, and the
// player's vibration. Every effect it plays goes to the match's EffectEvents. It listens to the car's own events and reads its look;
// the rules live in Car and nothing here changes the game's state, so a match
// may leave it out (CarFeedbackSettings).
#include "engine/audio/AudioMiddleware.h"  // SoundHandle needs it whole
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

#include <string_view>
#include <vector>

namespace Engine {
class AudioMiddleware;
class Container;
class Entity;
class MeshRenderer;
}  // namespace Engine

namespace Game {

class Car;
class EffectEvents;
struct CarHit;
class VibrationManager;

class CarFeedback {
public:
    static constexpr float HIT_BLINK_HALF = 0.25f;  // s
    static constexpr float AIM_SHOW_TIME = 0.25f;   // s
    static constexpr float AIM_PULSE_TIME = 0.5f;   // s
    static constexpr float AIM_PULSE_SCALE = 1.3f;
    static constexpr float AIM_HEIGHT = 0.2f;       // local units above the up attach point
    static constexpr float RAM_FULL_VOLUME_FORCE = 60.0f;  // units/s of push for the ram sound at volume 1

    static constexpr float PLAYER_RING_RADIUS = 2.1f;  // m, across the car's width (longer along it)
    static constexpr float PLAYER_RING_HEIGHT = 0.06f; // m above the car's origin, just over the ground
    static constexpr Engine::Rgba PLAYER_RING_COLOR{0.2f, 0.95f, 1.0f, 1};

    static constexpr const char* SPARKS = "effects/sparks.json";
    static constexpr const char* DAMAGE_SMOKE = "effects/car_smoke.json";
    static constexpr const char* DAMAGE_FIRE = "effects/car_fire.json";
    static constexpr const char* SCORCH = "effects/scorch.json";
    static constexpr float SMOKE_BELOW = 0.5f;   // share of health left where the bonnet smokes
    static constexpr float FIRE_BELOW = 0.25f;   // ... and burns
    static constexpr float SPARKS_FULL_DAMAGE = 20.0f;  // health taken for sparks at scale 1.5
    static constexpr Engine::Vec3 BONNET{0, 1.0f, 0.9f};  // local, where smoke and fire come out

    /// Sparks for a hit of `damage` are played at this scale (bigger hits, bigger sparks).
    static float SparksScale(float damage);

    /// Listens to `car` with the audio and vibration of `c`; the car's blinking
    /// renderers get emission at once.
    CarFeedback(Car& car, Engine::Container& c);
    /// The marker only the player's car has: a ring on the ground around it.
    void AddPlayerRing();

    // Observable state (headless runs and tests).
    const Engine::Rgba& Emission() const { return _emission; }
    bool IsBlinking() const { return _blink.IsRunning(); }
    float EnginePitch() const { return _enginePitch; }
    bool IsSkidding() const { return _skidding; }
    Engine::Entity* AimMarker() const { return _aim.Get(); }
    bool IsAimShown() const { return _aimShown; }
    bool IsSmoking() const { return static_cast<bool>(_damageSmoke); }
    bool IsBurning() const { return static_cast<bool>(_damageFire); }

private:
    void OnStarted();
    void OnRemoved();
    void OnHurt(const CarHit& hit);
    void OnRammed(const Engine::Vec3& point, float push);
    void PauseLoops();  // the engine and the skid, while the match is stopped
    /// Smoke and fire follow the health left; none on a dead car.
    void UpdateDamageLook();
    void ClearDamageLook();
    /// Instantiates an effect template at `at` under `parent`; null when it is missing.
    Engine::Entity* PlayEffect(const char* path, Engine::Entity* parent, const Engine::Vec3& at);
    void Report(std::string_view name, const Engine::Vec3& at, float scale);
    void OnCrushed();
    void PlayBlink(float halfCycle, int halfCycles);
    void UpdateSounds(float enginePitch, bool skidding);
    void ShowAim(bool show);
    Engine::Routine Blink(float halfCycle, int halfCycles);
    Engine::Routine AimShow();
    Engine::Routine AimHide();
    void SetEmission(const Engine::Rgba& color);

    Car& _car;
    Engine::AudioMiddleware* _audio;
    VibrationManager* _vibration;
    EffectEvents* _effects;
    float _lastDamage = 0;
    Engine::Ref<Engine::Entity> _damageSmoke, _damageFire;
    std::vector<Engine::Subscription> _subs;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _blinkRenderers;
    Engine::SoundHandle _engineSound;
    Engine::SoundHandle _skidSound;
    Engine::Rgba _emission = Engine::Rgba::Black();
    Engine::RoutineHandle _blink;
    Engine::RoutineHandle _aimRoutine;
    Engine::Ref<Engine::Entity> _aim;
    bool _aimShown = false;
    float _enginePitch = 1;
    bool _skidding = false;
};

}  // namespace Game
