#pragma once
// Minigun: on activation its barrel turns into firing pose (0.25 s), then for
// its duration it fires hitscan shots, at most one per cooldown, at the
// target its turret (CarItemLaunchAim) holds, through its own car's body when
// the shot crosses it (a car never hits itself). Sits on the up attachment point.
#include "engine/content/Template.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/CarItem.h"

#include <string>

namespace Engine {
class AudioMiddleware;
class PhysicsWorld;
struct RaycastHit;
class TweenSystem;
}  // namespace Engine

namespace Game {

class LevelController;

class MinigunCarItem : public CarItem {
    WY_COMPONENT(MinigunCarItem)

public:
    static constexpr std::string_view ITEM_TYPE = "Minigun";
    static constexpr float TURN_DURATION = 0.25f;      // s into firing pose
    static constexpr float RAY_LENGTH = 2.1474836e9f;  // units: no practical limit
    static constexpr int MAX_CARRIER_CROSSINGS = 4;     // casts through the carrier's own body, at most
    static constexpr float CARRIER_STEP = 0.01f;       // units past a hit on the carrier where the cast goes on

    void Activate() override;
    std::string_view Type() const override { return ITEM_TYPE; }
    bool IsActivated() const override { return _isActivated; }
    float Duration() const override { return _duration; }

    /// Fires one shot unless the last one was less than a cooldown ago.
    void Shoot();
    int ShotCount() const { return _shots; }
    float HealthReduce() const { return _healthReduce; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    void Fire();
    /// The first car body along the ray that is not the carrier's.
    bool CastPastCarrier(Engine::Vec3 from, const Engine::Vec3& direction, Engine::RaycastHit& hit) const;
    void OnInFiringPose();
    Engine::Routine Turn();
    Engine::Routine Firing();

    // Settings
    float _cooldown = 1;  // s between shots
    float _duration = 5;  // s of firing
    Engine::Ref<Engine::Entity> _launchPoint;
    Engine::Ref<Engine::Entity> _minigunTransform;
    Engine::Ref<Engine::ParticleSystem> _launchParticles;
    Engine::TemplateRef _hitParticlesTemplate;
    std::string _launchSound;
    float _healthReduce = 10;  // health per hit
    Engine::Quat _startRotation{1, 0, 0, 0};   // barrel in firing pose (local)
    Engine::Quat _launchRotation{1, 0, 0, 0};  // barrel while carried (local)

    // Collaborators
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<Engine::AudioMiddleware> _audio;
    Engine::Ref<Engine::TweenSystem> _tweens;

    // State
    bool _isActivated = false;
    bool _isTurning = false;  // into firing pose: a second Activate is ignored
    float _lastLaunchTimestamp = -5;  // s
    Engine::Ref<Car> _car;
    int _shots = 0;  // shots fired (hits or not)
};

}  // namespace Game
