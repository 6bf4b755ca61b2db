/*
 * Brings zombies into a match by two routes: a whole ring at the start, and single tries from a
 * routine that begins once an anchor is known and then loops without end, between matches as well.
 * Both routes go through SpawnZombie, which raises _zombieCounter. That counter tells places used,
 * not zombies alive: a death lowers it only when DecreaseZombieAmount gives the place back. A
 * match start sets it to 0 and passes the total to the progress handler above.
 */
#include "game/zombies/ZombiePopulator.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"
#include "game/zombies/ZombieProgressHandler.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieDeathHandler.h"

#include <array>

namespace Game {

void ZombiePopulator::Visit(Engine::SettingsVisitor& v) {
    v.Field("_size", _size);
    v.Field("_zombieTemplate", _zombieTemplate);
    v.Field("_spawnRadius", _spawnRadius, Engine::FieldDomain::AtLeast(0));
    v.Field("_spawnFrequency", _spawnFrequency, Engine::FieldDomain::AtLeast(0));
    v.Field("_maxZombiesCount", _maxZombiesCount, Engine::FieldDomain::AtLeast(0).AtMost(10000));
    v.Field("_prespawnAmount", _prespawnAmount, Engine::FieldDomain::AtLeast(0).AtMost(10000));
    v.Field("_prespawnRadiusMin", _prespawnRadiusMin, Engine::FieldDomain::AtLeast(0));
    v.Field("_prespawnRadiusMax", _prespawnRadiusMax, Engine::FieldDomain::AtLeast(0));
}

void ZombiePopulator::Inject(Engine::Container& c) {
    _diContainer = &c;
    _gameController = c.Resolve<GameController>();
    _levelController = c.Resolve<LevelController>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
    _pool = c.Resolve<Engine::ObjectPool>();
}

void ZombiePopulator::Awake() {
    // The settings allow a frequency of 0, which would make the delay infinite, so that case gets
    // 1 s. A frequency of 4 gives 0.25 s.
    if (_spawnFrequency > 0) {
        _delayBetweenSpawns = 1.0f / _spawnFrequency;
    } else {
        LogError("_spawnFrequency must be above 0 (was " + std::to_string(_spawnFrequency) + "): one try a second");
        _delayBetweenSpawns = 1;
    }
}

void ZombiePopulator::Start() {
    if (_gameController) {
        _menuSub = _gameController->MovedToMenu.Subscribe([this] { OnRestarted(); });
        _startedSub = _gameController->Started.Subscribe([this] { OnStarted(); });
    }
    // "ToMenu" takes the level, and the ground with it: the zombies leave first.
    if (EventUIDispatcher* dispatcher = _dispatcher.Get(); dispatcher && !_handlerAdded) {
        _handlerAdded = true;
        // OnDestroy does not take this handler back, so the lambda holds a Ref and does nothing
        // once the component is gone.
        Engine::Ref<ZombiePopulator> self(this);
        dispatcher->AddHandler("ToMenu", [self] {
            if (self) self->RemoveZombies();
        });
    }
    StartRoutine(WaitForAnchor());
}

void ZombiePopulator::OnDestroy() {
    // Both callbacks capture a bare this, so they must be off before the object goes.
    _menuSub.Reset();
    _startedSub.Reset();
}

void ZombiePopulator::SetAnchor(Engine::Entity& anchor) {
    _spawnAnchor = &anchor;
    // A match that started with no anchor gets its ring here. The flag goes down first, so a later
    // anchor in the same match makes no second ring.
    if (_prespawnPending && _gameController && _gameController->IsGameStarted()) {
        _prespawnPending = false;
        Prespawn();
    }
}

Engine::Routine ZombiePopulator::WaitForAnchor() {
    while (!_spawnAnchor) co_await Engine::NextFrame{};
    StartRoutine(SpawnLoop());
}

Engine::Routine ZombiePopulator::SpawnLoop() {
    for (;;) {
        co_await Engine::WaitSeconds{_delayBetweenSpawns};
        // At the total the loop idles but keeps running, so a place given back is filled on a
        // later turn.
        if (_zombieCounter < Total()) TrySpawn();
    }
}

void ZombiePopulator::TrySpawn() {
    if (!_spawnAnchor) return;
    Engine::Vec3 pos = GetSpawnPos(_spawnRadius);
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Of(*this);
    if (!physics) return;
    std::array<Engine::Collider*, 32> found{};
    // Spawn points lie at height 0, so finding no collider within this sphere means empty space. A
    // refused place costs only this try: the counter stays, and the loop draws a new point after
    // its delay.
    int n = physics->OverlapSphere(pos, GROUND_PROBE_RADIUS, found, Engine::Layers::ALL, Engine::QueryTriggers::Collide);
    bool wall = false;
    for (int i = 0; i < n; ++i)
        if (found[size_t(i)]->GetEntity().CompareTag("Wall")) wall = true;
    if (!wall && n > 0 && _gameController && _gameController->IsGameStarted()) SpawnZombie(pos);
}

Engine::Vec3 ZombiePopulator::GetSpawnPos(float radius) const { return GetSpawnPos(radius, radius); }

Engine::Vec3 ZombiePopulator::GetSpawnPos(float minRadius, float maxRadius) const {
    // A random point inside the unit circle, made a direction.
    Engine::Vec2 p{0, 0};
    // Points outside the circle are redrawn, since the square's corners would favour the
    // diagonals; points near the centre are too short to normalize. So (0.9, 0.9), squared length
    // 1.62, is redrawn, while (0.3, 0.4) becomes (0.6, 0.8) and with radius 20 lands 12 in x and
    // 16 in z from the anchor.
    do {
        p = {Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f)};
    } while (glm::dot(p, p) > 1.0f || glm::dot(p, p) < 1e-8f);
    p = glm::normalize(p);
    float radius = minRadius == maxRadius ? minRadius : Engine::Random::Range(minRadius, maxRadius);
    Engine::Vec3 anchor = _spawnAnchor ? _spawnAnchor->GetTransform().Position() : Engine::Vec3{0, 0, 0};
    return {anchor.x + radius * p.x, 0, anchor.z + radius * p.y};
}

Engine::Entity* ZombiePopulator::SpawnZombie(const Engine::Vec3& pos) {
    auto tpl = _zombieTemplate.Get();
    if (!tpl) {
        LogError("No zombie template (_zombieTemplate) to spawn");
        return nullptr;
    }
    Engine::Vec3 anchor = _spawnAnchor ? _spawnAnchor->GetTransform().Position() : Engine::Vec3{0, 0, 0};
    // Height is left out so that the zombie turns without tilting; right on the anchor there is no
    // direction, and it gets the identity rotation.
    Engine::Vec3 look{anchor.x - pos.x, 0, anchor.z - pos.z};
    Engine::Quat rotation = glm::dot(look, look) > 1e-8f ? Engine::Math::LookRotation(look, Engine::Math::UP)
                                                         : Engine::Quat{1, 0, 0, 0};
    Engine::Entity* zombie = nullptr;
    if (Engine::ObjectPool* pool = _pool.Get()) {
        zombie = pool->Take(*tpl, pos, rotation, &GetEntity());
        if (zombie && _diContainer) _diContainer->InjectTree(*zombie);
    } else {
        zombie = GetScene().Instantiate(*tpl, &GetEntity(), pos, rotation, true);
    }
    if (!zombie) return nullptr;
    ++_zombieCounter;
    return zombie;
}

bool ZombiePopulator::HasGroundUnder(const Engine::Vec3& pos) const {
    // The same test a standing zombie makes: without it, it would fall and die.
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Of(*this);
    if (!physics) return true;
    // For a point at height 0 the ray runs from 1 down to -4.
    const Engine::Vec3 origin = pos + Engine::Math::UP * ZombieDeathHandler::GROUND_RAY_RAISE;
    return physics->Raycast(origin, -Engine::Math::UP, ZombieDeathHandler::GROUND_RAY_LENGTH,
                            Engine::Layers::GetMask({"Default"}), Engine::QueryTriggers::Ignore);
}

void ZombiePopulator::Prespawn() {
    for (int i = 0; i < _prespawnAmount + 1; ++i) {
        for (int attempt = 0; attempt < PRESPAWN_TRIES; ++attempt) {
            const Engine::Vec3 pos = GetSpawnPos(_prespawnRadiusMin, _prespawnRadiusMax);
            if (!HasGroundUnder(pos)) continue;
            // No redraw follows if the zombie cannot be made. Ring zombies count towards the
            // total: with 21 made and a total of 100, the loop has 79 left.
            SpawnZombie(pos);
            break;
        }
    }
}

void ZombiePopulator::RemoveZombies() {
    // Collected first, because returning or destroying a zombie can change the child list being
    // walked.
    std::vector<Engine::Entity*> zombies;
    for (Engine::Entity* child : GetEntity().Children())
        if (child->GetComponent<Zombie>() && !child->IsDestroying()) zombies.push_back(child);
    for (Engine::Entity* zombie : zombies) {
        Engine::ObjectPool* pool = _pool.Get();
        if (!pool || !pool->Owns(*zombie) || !pool->Return(*zombie)) GetScene().Destroy(*zombie);
    }
}

int ZombiePopulator::Total() const {
    LevelController* levels = _levelController.Get();
    LevelInfo* level = levels ? levels->CurrentLevel() : nullptr;
    return level && level->ZombiesAmount() > 0 ? level->ZombiesAmount() : _maxZombiesCount;
}

void ZombiePopulator::OnStarted() {
    // Every match (a second chance too) has the whole total to spawn and to kill.
    _zombieCounter = 0;
    // Set before the ring is made: with a goal above 0, Register no longer moves the goal with
    // each zombie.
    if (ZombieProgressHandler* progress = GetEntity().GetComponentInParent<ZombieProgressHandler>())
        progress->SetGoal(Total());
    if (!_spawnAnchor) {
        _prespawnPending = true;
        return;
    }
    Prespawn();
}

void ZombiePopulator::OnRestarted() {
    RemoveZombies();
    _zombieCounter = 0;
    _prespawnPending = false;
}

}  // namespace Game
