#pragma once
// Saw: a blade grows out of the car's front; for its cutting period every
// other car inside a capsule about the blade loses health every physics step,
// with sparks and a looping saw sound while it cuts. Its own car is never cut.
// Sits on the forward attachment point.
#include "engine/audio/SoundHandle.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/CarItem.h"

#include <string>
#include <vector>

namespace Engine {
class AudioMiddleware;
class Collider;
class PhysicsWorld;
class TweenSystem;
}  // namespace Engine

namespace Game {

class LevelController;

class SawCarItem : public CarItem {
    WY_COMPONENT(SawCarItem)

public:
    static constexpr std::string_view ITEM_TYPE = "Saw";
    static constexpr float GROW_DURATION = 0.5f;  // s for the blade to come out
    static constexpr float GROW_FROM = 0.1f;      // of the blade's size

    void Activate() override;
    std::string_view Type() const override { return ITEM_TYPE; }
    bool IsActivated() const override { return _isActivated; }
    float Duration() const override { return _activeDuration; }
    float Force() const { return _force; }
    bool IsDamaging() const { return _isDamaging; }
    bool IsSoundPlaying() const { return _sawPlayer.IsValid(); }
    int BufferSize() const { return static_cast<int>(_playerColliders.size()); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

protected:
    void OnItemDestroyed() override;

private:
    Engine::Routine Timer();
    void SetCutting(bool cutting);

    // Settings
    float _activeDuration = 10;  // s of cutting
    Engine::Ref<Engine::Entity> _saw;
    float _force = 0.5f;          // health per physics step to each other car
    Engine::Vec3 _sawDamagePoint{0, 0, 0};  // local centre of the cutting capsule
    float _damagerRadius = 3;     // units
    float _damagerHeight = 3;     // units, along the item's right direction
    std::vector<std::string> _sawableMask{"Killer"};  // layers cut
    Engine::Ref<Engine::ParticleSystem> _sparkles;

    // Collaborators
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<Engine::AudioMiddleware> _audio;
    Engine::Ref<Engine::TweenSystem> _tweens;

    // State
    bool _isActivated = false;  // from Activate on, also while it completes and shrinks away
    bool _isCutting = false;    // its work time: it damages touching cars
    bool _isDamaging = false;
    Engine::Vec3 _sawScale{1, 1, 1};
    std::vector<Engine::Collider*> _playerColliders;  // query buffer, refilled every step
    Engine::Ref<Car> _owner;
    Engine::SoundHandle _sawPlayer;
};

}  // namespace Game
