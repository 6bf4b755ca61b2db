#pragma once
// A planted proximity bomb: shows a zone of its trigger radius (green for the
// player's bombs, red for the bots') and waits. As soon as a car other than
// the one that planted it is inside, it explodes and every such car inside
// loses the full damage. It has no fuse and pushes nobody.
#include "engine/content/Template.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class AudioMiddleware;
class Collider;
class PhysicsWorld;
class MeshRenderer;
class TweenSystem;
}  // namespace Engine

namespace Game {

class ItemEvents;

class Car;

class Bomb : public Engine::Component {
    WY_COMPONENT(Bomb)

public:
    static constexpr float ZONE_GROW = 0.5f;  // s for the zone to open

    /// Called once by the bomb item after planting; the collider is not used.
    void Setup(Engine::Collider* collider, Car* owner, int playerCount);
    Car* Owner() const { return _owner.Get(); }
    bool IsExploded() const { return _isExploded; }
    const Engine::Rgba& ZoneColor() const { return _zoneColor; }
    float DetonateRadius() const { return _detonateRadius; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Update() override;
    void OnDestroy() override;

private:
    ItemEvents* _itemEvents = nullptr;
    void Explode();

    Engine::TemplateRef _explodeParticles;
    Engine::Ref<Engine::Entity> _zoneHolder;
    Engine::Ref<Engine::MeshRenderer> _zoneRenderer;  // the zone disc
    Engine::Rgba _allyColor{0, 1, 0, 1};
    Engine::Rgba _enemyColor{1, 0, 0, 1};
    float _healthReduce = 70;   // health taken from each car inside
    float _detonateRadius = 3;  // units
    std::vector<std::string> _detonateMask{"Killer"};

    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::Ref<Engine::AudioMiddleware> _audio;
    Engine::Ref<Engine::TweenSystem> _tweens;

    std::vector<Engine::Collider*> _playerColliders;  // query buffer, one slot per car
    Engine::Ref<Car> _owner;
    Engine::Rgba _zoneColor{0, 0, 0, 0};
    bool _isExploded = false;
};

}  // namespace Game
