/*
 * Builds and keeps the cars of a level: one player and as many bots as the level asks for. A level
 * change replaces them all and spreads the bots' first spawns over time. A death takes the car off
 * the bot list and schedules a respawn, which counts the bots again after its delay and does
 * nothing when they are complete. _spawnPoints is a pool that spawns draw from without repeats,
 * refilled from the level when empty. Cars and their inputs come from templates, and a car's
 * values come from its skin.
 */
#include "game/match/CarsHolder.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/cars/CarEvents.h"
#include "game/cars/Health.h"
#include "game/cars/TemperedInput.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"
#include "game/score/KillsHandler.h"
#include "game/skins/CarSkin.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>

namespace Game {

using Velmor::SkinSystem::Skin;

namespace {
// Removes the drawn element as well as returning it, so repeated calls give no repeats. The list
// must not be empty, since the index is used unchecked.
template <class T>
T TakeRandom(std::vector<T>& list) {
    int i = Engine::Random::Range(0, int(list.size()));
    T value = list[size_t(i)];
    list.erase(list.begin() + i);
    return value;
}
}  // namespace

void CarsHolder::Visit(Engine::SettingsVisitor& v) {
    v.Field("_playerInputTemplate", _playerInputTemplate);
    v.Field("_botInputTemplate", _botInputTemplate);
    v.Field("_spawnDelaySec", _spawnDelaySec);
}

void CarsHolder::Inject(Engine::Container& c) {
    _skinSystemGarage = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _container = &c;
    _gameController = c.Resolve<GameController>();
    _levelController = c.Resolve<LevelController>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
    _killsHandler = c.Resolve<KillsHandler>();
    _carEvents = c.Resolve<CarEvents>();
}

void CarsHolder::OnEnable() {
    // A second pass would add the Exit and ToMenu handlers to the dispatcher again.
    if (_subscribed) return;
    _subscribed = true;
    if (_levelController)
        _levelChangedSub = _levelController->LevelChanged.Subscribe([this](LevelInfo& level) { OnLevelChanged(level); });
    if (_carEvents) _destroyedSub = _carEvents->Destroyed.Subscribe([this](Car& car) { OnDied(car); });
    if (_carEvents)
        _spawnedSub = _carEvents->Spawned.Subscribe([this](Car& car) {
            // A car announced again moves to the end instead of being listed twice, and entries
            // whose car is gone are dropped on the way.
            std::erase_if(_inPlay, [&](const Engine::Ref<Car>& c) { return !c || c.Get() == &car; });
            _inPlay.emplace_back(&car);
        });
    if (_gameController)
        _secondChanceSub = _gameController->SecondChanceStarted.Subscribe([this] { OnSecondChance(); });
    if (_killsHandler) _scoreSub = _killsHandler->ScoreChanged.Subscribe([this](int) { UpdatePlayerDamageFactor(); });
    if (_dispatcher) {
        // The channel keeps its handlers for its whole life: they must not
        // call into a roster that is gone.
        Engine::Ref<CarsHolder> self(this);
        _dispatcher->AddHandler("Exit", [self] {
            if (self) self->OnExitClicked();
        });
        _dispatcher->AddHandler("ToMenu", [self] {
            if (self) self->OnToMenu();
        });
    }
}

void CarsHolder::OnDestroy() {
    _levelChangedSub.Reset();
    _destroyedSub.Reset();
    _spawnedSub.Reset();
    _scoreSub.Reset();
    _secondChanceSub.Reset();
}

// Runs when the player's car is made and at each score change, so the easing ends once the level
// no longer grants it at the new score.
void CarsHolder::UpdatePlayerDamageFactor() {
    Car* player = _player.Get();
    if (!player) return;
    LevelInfo* level = CurrentLevel();
    int score = _killsHandler ? _killsHandler->FullScore() : 0;
    player->SetDamageTakenFactor(level && level->GetIsReducedStats(score) ? EASY_START_FACTOR : 1.0f);
}

std::vector<Car*> CarsHolder::Bots() const {
    std::vector<Car*> out;
    for (const auto& e : _bots)
        if (e)
            if (Car* car = e->GetComponent<Car>()) out.push_back(car);
    return out;
}

int CarsHolder::PendingSpawns() const {
    // Finished handles stay in the list until the next StartSpawn, so only running ones count.
    return int(std::count_if(_pending.begin(), _pending.end(), [](const auto& h) { return h.IsRunning(); }));
}

void CarsHolder::PruneBots() {
    // An entity already being destroyed would otherwise hold a bot's place and block a spawn.
    std::erase_if(_bots, [](const Engine::Ref<Engine::Entity>& e) { return !e || e->IsDestroying(); });
}

LevelInfo* CarsHolder::CurrentLevel() const { return _levelController ? _levelController->CurrentLevel() : nullptr; }

int CarsHolder::BotsAmount() const {
    LevelInfo* level = CurrentLevel();
    return level ? level->BotsAmount() : 0;
}

void CarsHolder::RefillSpawnPointsIfEmpty() {
    if (!_spawnPoints.empty()) return;
    if (LevelInfo* level = CurrentLevel())
        for (Engine::Entity* p : level->CarSpawnPoints()) _spawnPoints.emplace_back(p);
}

void CarsHolder::OnLevelChanged(LevelInfo& level) { FillLevel(level); }

void CarsHolder::FillLevel(LevelInfo& level) {
    for (auto& bot : _bots)
        if (bot) GetScene().Destroy(*bot);
    _bots.clear();
    if (!_skinSystemGarage || _skinSystemGarage->GetSkins().empty()) {
        LogError("No car skins in the \"Garage\" skin system: no car can be created");
        return;
    }
    const auto& all = _skinSystemGarage->GetSkins();
    std::vector<SkinPtr> skins(all.begin(), all.end());
    _spawnPoints.clear();
    for (Engine::Entity* p : level.CarSpawnPoints()) _spawnPoints.emplace_back(p);
    if (_spawnPoints.empty()) LogWarning("The level has no car spawn points: no car can be placed");

    // Index -1 is the player, built at once; the bots count from 0. With 3 bots the loop runs for
    // -1, 0, 1 and 2.
    for (int i = -1; i < level.BotsAmount(); ++i) {
        // Skins and points are dealt without repeats, and each list is filled again once used up,
        // so a level with more cars than points can still place them all.
        if (skins.empty()) skins.assign(all.begin(), all.end());
        if (_spawnPoints.empty())
            for (Engine::Entity* p : level.CarSpawnPoints()) _spawnPoints.emplace_back(p);
        Engine::Ref<Engine::Entity> point;
        if (!_spawnPoints.empty()) point = _spawnPoints[size_t(Engine::Random::Range(0, int(_spawnPoints.size())))];
        if (i == -1) {
            SkinPtr skin = _skinSystemGarage->CurrentShared();
            if (!skin) skin = skins.front();  // a catalogue always selects one; be safe anyway
            // Bots do not draw the player's skin until the list has been used up and refilled.
            std::erase(skins, skin);
            CreatePlayer(skin, point.Get());
        } else {
            SkinPtr skin = TakeRandom(skins);
            // Bots come half a spawn delay apart: with a start delay of 2 s and a spawn delay of 4
            // s, bots 0, 1 and 2 are due after 2, 4 and 6 s.
            StartSpawn(FirstSpawn(level.BotsStartDelay() + _spawnDelaySec * 0.5f * float(i), skin, point));
        }
        std::erase_if(_spawnPoints, [&](const Engine::Ref<Engine::Entity>& p) { return p == point; });
    }
}

void CarsHolder::StartSpawn(Engine::Routine routine) {
    // Finished handles are swept out first, so the list does not grow with every death.
    std::erase_if(_pending, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
    _pending.push_back(StartRoutine(std::move(routine)));
}

// Skin and point are passed by value because the routine outlives the loop that chose them.
Engine::Routine CarsHolder::FirstSpawn(float delay, SkinPtr skin, Engine::Ref<Engine::Entity> point) {
    co_await Engine::WaitSeconds{delay};
    PruneBots();
    // The level or the number of bots may have changed during the wait, so both are looked at
    // afresh.
    if (int(_bots.size()) < BotsAmount()) {
        RefillSpawnPointsIfEmpty();
        CreateBot(skin, point.Get());
    }
}

// Chooses point and skin only after the wait, from the pool and catalogue as they are then. The
// skin is drawn from the whole catalogue, so it may match that of a car in play.
Engine::Routine CarsHolder::Respawn(float delay) {
    co_await Engine::WaitSeconds{delay};
    PruneBots();
    if (int(_bots.size()) >= BotsAmount() || !_skinSystemGarage) co_return;
    RefillSpawnPointsIfEmpty();
    if (_spawnPoints.empty()) co_return;
    Engine::Ref<Engine::Entity> point = TakeRandom(_spawnPoints);
    const auto& all = _skinSystemGarage->GetSkins();
    if (all.empty()) co_return;
    SkinPtr skin = all[size_t(Engine::Random::Range(0, int(all.size())))];
    CreateBot(skin, point.Get());
}

// Returns null when the skin is not a CarSkin, when the point or the template is missing, or when
// the template has no Car at its root; in the last case the built entity is destroyed again.
// healthMult scales the skin's health: 100 with 0.5 gives 50.
Car* CarsHolder::CreateCar(const SkinPtr& skinPtr, Engine::Entity* point, float healthMult) {
    auto* skin = dynamic_cast<CarSkin*>(skinPtr.get());
    if (!skin) {
        LogError("Skin '" + (skinPtr ? skinPtr->Id() : std::string("none")) + "' is not a car skin: it cannot be spawned");
        return nullptr;
    }
    if (!point) return nullptr;
    auto tpl = skin->SkinObject().Get();
    if (!tpl) {
        LogError("Car skin '" + skin->Id() + "' has no car template (_skinObject)");
        return nullptr;
    }
    auto& pt = point->GetTransform();
    // The lift follows the point's own up axis, so on a tilted point the car is moved away from
    // the slope and not straight up.
    Engine::Vec3 position = pt.Position() + pt.Up() * UP_SPAWN_OFFSET;
    Engine::Quat rotation = pt.Rotation();
    Engine::ContentErrors errors;
    Engine::ContentLibrary* content = GetScene().Content();
    // Only the content library is handed the container and the error list; without a library the
    // scene builds the entity directly.
    Engine::Entity* entity = content ? content->Instantiate(*tpl, GetScene(), &GetEntity(), errors, _container,
                                                            &position, &rotation, true)
                                     : GetScene().Instantiate(*tpl, &GetEntity(), position, rotation, true);
    errors.LogAll(TypeName());
    Car* car = entity ? entity->GetComponent<Car>() : nullptr;
    if (!car) {
        if (entity) {
            LogError("Template '" + tpl->Path() + "' of skin '" + skin->Id() + "' has no Car at its root");
            GetScene().Destroy(*entity);
        }
        return nullptr;
    }
    car->SetSpeed(skin->SpeedValue());
    car->SetControl(skin->ControlValue());
    if (Health* health = car->GetHealth()) health->ChangeMaxAmount(skin->HealthValue() * healthMult);
    car->SetMass(skin->MassValue());
    // Raised after the skin's values are set but before an input is attached, so listeners must
    // not look for one yet.
    CarSpawned.Invoke(*car, *skin, *point);
    return car;
}

// A null result leaves the car without input; CreateBot then skips the temper setup but still
// lists the car.
Engine::Entity* CarsHolder::AttachInput(Car& car, const Engine::TemplateRef& ref) {
    auto tpl = ref.Get();
    if (!tpl) {
        LogError("No input template for car '" + car.GetEntity().Name() + "'");
        return nullptr;
    }
    Engine::ContentErrors errors;
    Engine::ContentLibrary* content = GetScene().Content();
    Engine::Entity* input = content ? content->Instantiate(*tpl, GetScene(), &car.GetEntity(), errors, _container)
                                    : GetScene().Instantiate(*tpl, &car.GetEntity());
    errors.LogAll(TypeName());
    return input;
}

Car* CarsHolder::CreatePlayer(const SkinPtr& skin, Engine::Entity* point) {
    if (Car* old = _player.Get()) GetScene().Destroy(old->GetEntity());
    // A failed build leaves _player null, since the old car is already given up.
    _player = CreateCar(skin, point, 1.0f);
    Car* car = _player.Get();
    if (!car) return nullptr;
    AttachInput(*car, _playerInputTemplate);
    UpdatePlayerDamageFactor();
    // Comes last, so listeners find the input attached and the damage factor set.
    PlayerChanged.Invoke(car->GetEntity());
    return car;
}

Car* CarsHolder::CreateBot(const SkinPtr& skin, Engine::Entity* point) {
    if (!point) return nullptr;
    LevelInfo* level = CurrentLevel();
    int score = _killsHandler ? _killsHandler->FullScore() : 0;
    // The score is read once, at the spawn, so a bot keeps its halved health even after the easing
    // has ended.
    float healthMult = (level && level->GetIsReducedStats(score)) ? 0.5f : 1.0f;
    Car* car = CreateCar(skin, point, healthMult);
    if (!car) return nullptr;
    Engine::Entity* input = AttachInput(*car, _botInputTemplate);
    // Listed before BotSpawned is raised, so a listener that asks for Bots() finds the new car
    // among them.
    _bots.emplace_back(&car->GetEntity());
    float chance = level ? level->GetChanceToSpawnAggressiveBot(score) : 0.0f;
    // With a chance of 0.3, a draw of 0.2 makes the bot aggressive and a draw of 0.6 does not.
    bool aggressive = chance >= Engine::Random::Value();
    if (input)
        for (TemperedInput* t : input->GetComponentsInChildren<TemperedInput>(true)) t->Setup(aggressive);
    BotSpawned.Invoke(*car, aggressive);
    return car;
}

void CarsHolder::OnDied(Car& car) {
    // The dead bot leaves the list at once, whatever becomes of its entity, which frees its place
    // for the respawn.
    std::erase_if(_bots, [&](const Engine::Ref<Engine::Entity>& e) { return e.Get() == &car.GetEntity(); });
    // Started for the player's death too; Respawn then builds nothing if the bots are complete.
    StartSpawn(Respawn(_spawnDelaySec));
    // Only a death during a running game ends it, and both announcements go out before the game is
    // stopped.
    if (&car == _player.Get() && _gameController && _gameController->IsGameStarted()) {
        PlayerDied.Invoke();
        if (_dispatcher) _dispatcher->Raise("died");
        _gameController->StopGame();
    }
}

void CarsHolder::OnToMenu() {
    // Stopped first, or a waiting spawn could put a bot into the emptied level.
    StopAllRoutines();
    _pending.clear();
    if (Car* player = _player.Get()) GetScene().Destroy(player->GetEntity());
    _player.Reset();
    for (auto& bot : _bots)
        if (bot) GetScene().Destroy(*bot);
    _bots.clear();
}

void CarsHolder::OnSecondChance() {
    Car* player = _player.Get();
    if (player && !player->IsDead()) return;
    LevelInfo* level = CurrentLevel();
    if (!level || !_skinSystemGarage || _skinSystemGarage->GetSkins().empty()) {
        LogWarning("No level or no car skins: the second chance has no car to give");
        return;
    }
    const auto& points = level->CarSpawnPoints();
    // Drawn from the level's full list and not from the pool, so the pool stays as it was for the
    // bots.
    Engine::Entity* point = points.empty() ? nullptr : points[size_t(Engine::Random::Range(0, int(points.size())))];
    SkinPtr skin = _skinSystemGarage->CurrentShared();
    if (!skin) skin = _skinSystemGarage->GetSkins().front();
    // The wreck stays in the level; the roster forgets it and builds a new car.
    _player.Reset();
    CreatePlayer(skin, point);
}

void CarsHolder::OnExitClicked() {
    // A car that is already dead is not crushed a second time.
    if (Car* player = _player.Get(); player && !player->IsDead()) player->Crush(CrushCause::Exit);
}

}  // namespace Game
