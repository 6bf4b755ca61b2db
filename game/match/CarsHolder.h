#pragma once
// Puts cars into a level and keeps the bots topped up. On every new level it
// creates the player's car with the selected skin and schedules the level's
// bots 2.5 s apart with other skins, each at its own random spawn point;
// every destroyed car schedules a replacement bot after 5 s (created only
// while bots are short); the player's death during a match ends it. "ToMenu"
// clears every car and cancels pending spawns; "Exit" crushes the player
// during a running match; a second chance brings a wrecked player's car back.
// No match starts without a living player's car (the controller's start check).
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmor::SkinSystem {
class Skin;
class SkinSystem;
}  // namespace Velmor::SkinSystem

namespace Game {

class Car;
class CarSkin;
class GameController;
class LevelController;
class LevelInfo;
class EventUIDispatcher;
class KillsHandler;
class CarEvents;

class CarsHolder : public Engine::Component {
    WY_COMPONENT(CarsHolder)

public:
    static constexpr float UP_SPAWN_OFFSET = 6.0f;  // units above the spawn point
    static constexpr float EASY_START_FACTOR = 0.5f;  // of the damage the player takes while the level eases in

    /// A new player's car exists (its entity); the camera and listener follow it.
    Engine::Event<Engine::Entity&> PlayerChanged;
    /// The player's car was destroyed during a match (before "died").
    Engine::Event<> PlayerDied;
    /// A car was built from a skin (player or bot), with its spawn point.
    Engine::Event<Car&, const CarSkin&, Engine::Entity&> CarSpawned;
    /// A bot was created, with the temper drawn for it.
    Engine::Event<Car&, bool> BotSpawned;

    Car* Player() const { return _player.Get(); }
    /// Live bots.
    std::vector<Car*> Bots() const;
    /// Every car that has started in the match's scene, living or wrecked, in the
    /// order they started (the roster's own and any placed by hand); what the
    /// bots look at instead of asking the physics world. Entries of cars
    /// destroyed since read as none.
    const std::vector<Engine::Ref<Car>>& InPlay() const { return _inPlay; }
    int PendingSpawns() const;

    void OnLevelChanged(LevelInfo& level);
    void FillLevel(LevelInfo& level);
    void OnDied(Car& car);
    void OnToMenu();
    void OnExitClicked();
    /// A second chance: a wrecked player's car comes back at a random spawn point of the level.
    void OnSecondChance();
    /// Why a match cannot start now (empty when the player's car stands ready): the game controller's start check.
    std::string WhyNoMatch() const;

    Car* CreatePlayer(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin, Engine::Entity* point);
    Car* CreateBot(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin, Engine::Entity* point);
    Car* CreateCar(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin, Engine::Entity* point, float healthMult);

    float SpawnDelay() const { return _spawnDelaySec; }
    void SetSpawnDelay(float seconds) { _spawnDelaySec = seconds; }
    void SetInputTemplates(Engine::TemplateRef player, Engine::TemplateRef bot) {
        _playerInputTemplate = std::move(player);
        _botInputTemplate = std::move(bot);
    }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    using SkinPtr = std::shared_ptr<Velmor::SkinSystem::Skin>;
    Engine::Routine FirstSpawn(float delay, SkinPtr skin, Engine::Ref<Engine::Entity> point);
    Engine::Routine Respawn(float delay);
    Engine::WaitWhile WhileStopped();
    void StartSpawn(Engine::Routine routine);
    Engine::Entity* AttachInput(Car& car, const Engine::TemplateRef& tpl);
    void PruneBots();
    int BotsAmount() const;
    LevelInfo* CurrentLevel() const;
    void RefillSpawnPointsIfEmpty();
    void UpdatePlayerDamageFactor();

    Engine::TemplateRef _playerInputTemplate;
    Engine::TemplateRef _botInputTemplate;
    float _spawnDelaySec = 5;  // s: respawn delay and the unit of staggered first spawns

    Engine::Ref<Velmor::SkinSystem::SkinSystem> _skinSystemGarage;
    Engine::Container* _container = nullptr;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Ref<KillsHandler> _killsHandler;
    CarEvents* _carEvents = nullptr;

    std::vector<Engine::Ref<Engine::Entity>> _bots;
    std::vector<Engine::Ref<Engine::Entity>> _spawnPoints;
    std::vector<Engine::RoutineHandle> _pending;
    Engine::Ref<Car> _player;
    Engine::Subscription _levelChangedSub;
    Engine::Subscription _destroyedSub;
    Engine::Subscription _spawnedSub;
    std::vector<Engine::Ref<Car>> _inPlay;
    Engine::Subscription _scoreSub;
    Engine::Subscription _secondChanceSub;
    bool _subscribed = false;
};

}  // namespace Game
