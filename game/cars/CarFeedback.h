#pragma once
// What a car shows and plays in reaction to its rules: the start and hit
// blinks on the emission colour of its blinking parts, the engine, skid and
// ram sounds, the aim marker, the explosion and smoke at death, and the
// player's vibration. It listens to the car's own events and reads its look;
// the rules live in Car and nothing here changes the game's state, so a match
// may leave it out (CarFeedbackSettings).
#include "engine/audio/AudioMiddleware.h"  // SoundHandle needs it whole
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class AudioMiddleware;
class Container;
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
    static constexpr float RAM_FULL_VOLUME_FORCE = 60.0f;  // units/s of push for the ram sound at volume 1

    static constexpr float PLAYER_RING_RADIUS = 2.1f;  // m, across the car's width (longer along it)
    static constexpr float PLAYER_RING_HEIGHT = 0.06f; // m above the car's origin, just over the ground
    static constexpr Engine::Rgba PLAYER_RING_COLOR{0.2f, 0.95f, 1.0f, 1};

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

private:
    void OnStarted();
    void OnRemoved();
    void OnHurt();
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
