#pragma once
// Keeps zombies coming around a moving anchor (the player's car, set by
// ZombieAnchorSetter): a ring of _prespawnAmount + 1 between
// _prespawnRadiusMin and _prespawnRadiusMax at every match start, then one
// try every 1 / _spawnFrequency seconds _spawnRadius away while a match runs,
// skipped on a wall, on empty space or outside a match. At most
// Total() spawns in a match (the level's zombies, or _maxZombiesCount when
// the level names none); that total is also the match's goal, handed to the
// progress handler above at every start. A zombie that could no longer be
// reached gives its place back (DecreaseZombieAmount), so another comes.
// A ring place with no ground under it is drawn again (PRESPAWN_TRIES at
// most), so no zombie rises over the void. Zombies come from the object pool
// and hang under this entity; moving to the menu (or the level leaving with
// "ToMenu") takes them away with their match, without a death.
#include "engine/content/Template.h"
#include "engine/math/Math.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class ObjectPool;
}

namespace Game {

class EventUIDispatcher;
class GameController;
class LevelController;

class ZombiePopulator : public Engine::Component {
    WY_COMPONENT(ZombiePopulator)
public:
    static constexpr float GROUND_PROBE_RADIUS = 1;  // units around a spawn try
    static constexpr int PRESPAWN_TRIES = 10;        // draws of a ring place before it is left out

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetAnchor(Engine::Entity& anchor);
    Engine::Entity* Anchor() const { return _spawnAnchor.Get(); }
    void DecreaseZombieAmount() { --_zombieCounter; }
    int ZombieCounter() const { return _zombieCounter; }
    /// Spawns allowed in a match: the current level's zombies, else _maxZombiesCount.
    int Total() const;

    /// A point `radius` from the anchor in a random direction, at height 0.
    Engine::Vec3 GetSpawnPos(float radius) const;
    Engine::Vec3 GetSpawnPos(float minRadius, float maxRadius) const;
    /// One zombie at pos facing the anchor; nullptr when it could not be made.
    Engine::Entity* SpawnZombie(const Engine::Vec3& pos);
    void Prespawn();
    void OnStarted();
    void OnRestarted();
    /// Takes every zombie of the match away (back to the pool), none of them dying.
    void RemoveZombies();

    /// For scenes built in code.
    void SetZombieTemplate(Engine::TemplateRef tpl) { _zombieTemplate = std::move(tpl); }

private:
    Engine::Routine WaitForAnchor();
    Engine::Routine SpawnLoop();
    void TrySpawn();
    bool HasGroundUnder(const Engine::Vec3& pos) const;

    Engine::Vec2 _size{0, 0};            // units, a guide box for editing only
    Engine::TemplateRef _zombieTemplate;
    float _spawnRadius = 1;              // units from the anchor
    float _spawnFrequency = 1;           // tries per second
    int _maxZombiesCount = 100;
    int _prespawnAmount = 20;            // the ring holds one more
    float _prespawnRadiusMin = 20;       // units
    float _prespawnRadiusMax = 40;       // units

    Engine::Container* _diContainer = nullptr;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Ref<Engine::ObjectPool> _pool;

    float _delayBetweenSpawns = 1;  // s
    int _zombieCounter = 0;
    Engine::Ref<Engine::Entity> _spawnAnchor;
    bool _prespawnPending = false;  // a match started before there was an anchor
    bool _handlerAdded = false;
    Engine::Subscription _menuSub, _startedSub;
};

}  // namespace Game
