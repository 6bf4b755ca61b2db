#pragma once
// A crate in the arena: after a reload it shows a crate; the first car within
// the pick-up radius that has room for another item takes a randomly drawn
// item, and the crate reloads. Works from its start, in a match or not.
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioMiddleware;
class Collider;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class ItemEvents;

class CarItemsConfig;
class LevelController;

class ItemSpawnPoint : public Engine::Component {
    WY_COMPONENT(ItemSpawnPoint)

public:
    /// A reload began (argument: seconds until the next crate).
    Engine::Event<float> StartedReload;

    bool IsFull() const { return !_isEmpty; }
    int BufferSize() const { return static_cast<int>(_playerColliders.size()); }
    /// The item table (the project-wide one unless a test gives another).
    void SetItemsConfig(std::shared_ptr<CarItemsConfig> config) { _carItemsConfig = std::move(config); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void Update() override;

private:
    ItemEvents* _itemEvents = nullptr;
    void HideCrate();
    void ShowCrate();
    Engine::Routine Reload(float delay);

    // Settings
    Engine::Ref<Engine::Entity> _crate;
    Engine::Ref<Engine::ParticleSystem> _particles;
    float _startCooldown = 5;    // s from the start to the first crate
    float _refreshCooldown = 5;  // s from a pick-up to the next crate
    Engine::TemplateRef _catchParticles;
    float _pickupRadius = 1;     // units
    std::vector<std::string> _carMask{"Killer"};

    // Collaborators
    std::shared_ptr<CarItemsConfig> _carItemsConfig;
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<Engine::AudioMiddleware> _audio;

    // State
    bool _isEmpty = true;
    std::vector<Engine::Collider*> _playerColliders;  // query buffer: one slot per car of the level
    Engine::RoutineHandle _reload;
};

}  // namespace Game
