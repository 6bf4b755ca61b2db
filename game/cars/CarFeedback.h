#pragma once
// What a car shows and plays in reaction to its rules: the start and hit
// blinks on the emission colour of its blinking parts, the engine and skid
// sounds, the aim marker, the explosion and smoke at death, and vibration.
// The rules live in Car; nothing here changes the game's state.
#include "engine/audio/AudioMiddleware.h"  // SoundHandle needs it whole
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class AudioMiddleware;
class Entity;
class MeshRenderer;
}  // namespace Engine

namespace Game {

class Car;
class VibrationManager;

class CarFeedback {
public:
    static constexpr float HIT_BLINK_HALF = 0.25f;  // s
    static constexpr float AIM_SHOW_TIME = 0.25f;   // s
    static constexpr float AIM_PULSE_TIME = 0.5f;   // s
    static constexpr float AIM_PULSE_SCALE = 1.3f;
    static constexpr float AIM_HEIGHT = 0.2f;       // local units above the up attach point

    static constexpr float PLAYER_RING_RADIUS = 2.1f;  // m, across the car's width (longer along it)
    static constexpr float PLAYER_RING_HEIGHT = 0.06f; // m above the car's origin, just over the ground
    static constexpr Engine::Rgba PLAYER_RING_COLOR{0.2f, 0.95f, 1.0f, 1};

    explicit CarFeedback(Car& car) : _car(car) {}

    /// At the car's creation: the blinking renderers get emission.
    void OnCarAwake();
    void OnCarStart();
    void OnCarDestroyed();
    /// The marker only the player's car has.
    void AddPlayerRing();
    void StopSmoke();
    void PlayStartBlink(float total);
    void PlayHitBlink();
    void UpdateSounds(float enginePitch, bool skidding);
    void ShowAim(bool show);
    void VibrateHit();
    void VibrateDeath();
    void OnCrush();
    void PlayHitSound(const Engine::Vec3& position, float volume);

    // Observable state (headless runs and tests).
    const Engine::Rgba& Emission() const { return _emission; }
    bool IsBlinking() const { return _blink.IsRunning(); }
    float EnginePitch() const { return _enginePitch; }
    bool IsSkidding() const { return _skidding; }
    Engine::Entity* AimMarker() const { return _aim.Get(); }
    bool IsAimShown() const { return _aimShown; }

private:
    Engine::Routine Blink(float halfCycle, int halfCycles);
    Engine::Routine AimShow();
    Engine::Routine AimHide();
    void SetEmission(const Engine::Rgba& color);

    Engine::AudioMiddleware* Audio() const;
    VibrationManager* Vibration() const;

    Car& _car;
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
