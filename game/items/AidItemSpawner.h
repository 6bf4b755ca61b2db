#pragma once
// A health pack in the arena: after a reload it shows the pack; the first car
// body that enters its trigger restores a fixed amount of health (never above
// its maximum), and the pack reloads.
#include "engine/content/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioMiddleware;
}

namespace Game {

class ItemEvents;

class AidItemSpawner : public Engine::Component {
    WY_COMPONENT(AidItemSpawner)

public:
    bool IsFull() const { return !_isEmpty; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    ItemEvents* _itemEvents = nullptr;
    void HidePack();
    Engine::Routine Reload(float delay);

    Engine::Ref<Engine::Entity> _aid;
    Engine::Ref<Engine::ParticleSystem> _particles;
    float _startCooldown = 5;    // s from the start to the first pack
    float _refreshCooldown = 5;  // s from a pick-up to the next pack
    Engine::TemplateRef _catchParticles;
    float _restoreAmount = 50;   // health per pack

    Engine::Ref<Engine::AudioMiddleware> _audio;
    bool _isEmpty = true;
    Engine::RoutineHandle _reload;
};

}  // namespace Game
