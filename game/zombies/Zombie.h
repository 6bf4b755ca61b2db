#pragma once
// A walking enemy. It rises out of the ground, turns towards the player's car
// and, while a match runs, walks at it (the figure's root motion carries it);
// it stops in front of walls and props (standing props are triggers on
// "Crushable"). A trigger volume it should walk into (a health pack's, a
// pond's, a door's) sits on a layer outside StopMask. A moving car or piece of debris that
// enters it, or losing the ground under its feet, kills it (ZombieDeathHandler
// decides): it flies as a ragdoll, shakes the camera, plays "Hit" and raises
// Died and then the class-wide ZombieDied, once.
//
// Life: created (rising, not alive) → underground (alive, rising) → climbing
// → settling (1 s) → walking or standing → dead. Zombies come from the object
// pool: OnSpawned puts every piece of state back and the life starts again.
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/tween/TweenHandle.h"
#include "game/zombies/ZombieDeath.h"

#include <string>

namespace Engine {
class Collider;
struct ContentErrors;
class ParticleSystem;
class PrimitiveFigure;
class RendererComponent;
class RigidBody;
class TweenSystem;
class PhysicsWorld;
}  // namespace Engine
namespace Velmor::Audio {
class AudioManager;
}

namespace Game {

class Car;
class CarsHolder;
class GameController;
class ShakeCameraFX;
class ZombieEvents;
class EffectEvents;
class ZombieProgressHandler;

class Zombie : public Engine::Component {
    WY_COMPONENT(Zombie)
public:
    static constexpr float SPEED_MIN = 1;          // units/s
    static constexpr float SPEED_MAX = 3;          // units/s
    static constexpr float STOP_CHECK_DISTANCE = 0.3f;  // units ahead
    /// The layers that stop a zombie's walk ("Crushable" and "Default").
    static Engine::LayerMask StopMask();
    /// The content check's rule: every trigger volume of a template sits on a
    /// layer outside StopMask, or zombies would stop in front of it.
    static void CheckTriggerLayers(const std::string& path, Engine::Entity& root, Engine::ContentErrors& errors);
    static constexpr float SETTLE_TIME = 1;        // s after the climb
    static constexpr float MAX_RISE_WAIT = 1;      // s before the climb starts, at most
    // The crowd's physics checks are spread over the frames: each zombie
    // looks at the way ahead every 3rd frame and at the ground under its feet
    // every 2nd one, in turns, so a crowd costs a third and a half of that.
    static constexpr int WAY_CHECK_FRAMES = 3;
    static constexpr int GROUND_CHECK_FRAMES = 2;
    static constexpr const char* SPLAT = "effects/splat.json";  // the stain a death leaves

    // Every zombie's death: the match's ZombieEvents (ZombieDied, ZombieKilled).
    /// This zombie died.
    Engine::Event<> Died;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnSpawned() override;
    void Update() override;
    void OnDestroy() override;

    /// Kills the zombie; a dead one ignores it. killerLayer -1: it lost the ground.
    /// `killer` is the car behind what hit it (its body, its saw, its trailer), if any:
    /// only the player's car smashes count towards the player's goal.
    void Die(const Engine::Vec3& impactVelocity, int killerLayer = -1, Car* killer = nullptr);

    /// Whether this frame is this zombie's turn for a check made every `frames` frames.
    bool IsTurn(int frames) const;

    bool IsAlive() const { return _isAlive; }
    bool IsRising() const { return _isRising; }
    bool IsWalking() const;
    /// Whether a camera sees it (its chosen look, else its body).
    bool IsVisible() const;
    float WalkSpeed() const { return _speed; }
    Engine::PrimitiveFigure* Figure() const { return _animator.Get(); }
    Engine::RendererComponent* Renderer() const;

private:
    void Splat();
    Engine::Routine Rise();
    void OnGameStarted();
    void OnGameStopped();
    void SetAnimSpeed(float speed);
    void SetRootMotion(bool on);
    void CheckWay();
    void Reset();

    // Settings
    Engine::Ref<Engine::ParticleSystem> _deathEffect;
    float _spawnYOffset = 3.1f;         // units below its place at the start of the rise
    float _rotationLookAtSpeed = 5;     // 1/s, turning rate
    float _risingDuration = 1.5f;       // s
    Engine::TemplateRef _climbParticlesTemplate;
    Engine::Ref<Engine::Entity> _shadow;

    // Collaborators
    Engine::Ref<Velmor::Audio::AudioManager> _audioManager;
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<Engine::PrimitiveFigure> _animator;
    Engine::Ref<Engine::RigidBody> _rb;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<ShakeCameraFX> _shakeFx;
    ZombieEvents* _events = nullptr;
    EffectEvents* _effects = nullptr;
    Engine::Ref<ZombieProgressHandler> _zombieProgressHandler;
    Engine::Ref<Engine::RendererComponent> _renderer;

    // State
    Engine::LayerMask _stopMask = 0;
    bool _isAlive = false;
    float _speed = 1;  // units/s of the walk, drawn once per life
    bool _isRising = true;
    Engine::Ref<Engine::ParticleSystem> _climbingParticles;
    Engine::RoutineHandle _life;
    Engine::TweenHandle _riseTween;
    unsigned _turn = 0;  // which of the frames are its turns
    bool _restartPending = false;  // taken again from the pool: the life restarts on the next frame
    Engine::Subscription _startedSub, _stoppedSub;
    Engine::Subscription _sentBackSub;  // its distance destroyer sent it back to the pool
};

}  // namespace Game
