/*
 * Builds a whole playable scene in code and steps it by hand at 60 frames a second. The
 * constructor writes small JSON templates into a test folder, opens a content library on them and
 * binds the services that zombies are injected with, then adds the ground and the root entity for
 * zombies. Tests fill the scene through the Make methods and move time on with Run and RunUntil.
 * The destructor takes things down in an order of its own, because the pool and the tweens work on
 * the scene that the car world owns.
 */
#pragma once
// A headless world for zombie tests: physics, tweens and the object pool, the
// match-flow services and the roster (from CarWorld), a ground, a player's car
// made through the roster, the match progress, and zombies from a small
// template.
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/PrimitiveFigure.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/CameraRigTypes.h"
#include "game/cars/CarTypes.h"
#include "game/match/MatchTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/ProgressHandler.h"
#include "game/score/ScoreTypes.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinTypes.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieProgressHandler.h"
#include "game/zombies/ZombieTypes.h"
#include "libs/skinsystem/SkinSystem.h"
#include "game/zombies/ZombieEvents.h"
#include "tests/game/cars/CarWorld.h"
#include "tests/common/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace ZombieTest {

namespace fs = std::filesystem;
constexpr float FRAME = 1.0f / 60.0f;

// The capsule is 1.8 high around a centre at 0.9, so its bottom is at the entity's origin: at y 0
// the zombie stands exactly on the ground. It starts as a kinematic trigger, which lets the rise
// pass through the ground.
inline const char* ZOMBIE_TEMPLATE = R"({"name": "Zombie", "tag": "Zombie", "layer": "Ignore Raycast",
  "components": [
    {"type": "RigidBody", "mass": 60, "isKinematic": true},
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "isTrigger": true},
    {"type": "PrimitiveFigure"},
    {"type": "ShakeCameraFX"},
    {"type": "Zombie", "_shadow": "Shadow"},
    {"type": "ZombieDeathHandler"},
    {"type": "RagdollActivator"},
    {"type": "ColorChangerOnDeath"},
    {"type": "DistanceDestroyer", "_distance": 1000}
  ],
  "children": [{"name": "Shadow"}]})";

// The player's car stands: a kinematic body that nothing drives.
inline const char* CAR_TEMPLATE = R"({"name": "PlayerCar", "layer": "Killer",
  "components": [
    {"type": "RigidBody", "mass": 100, "useGravity": false, "isKinematic": true},
    {"type": "BoxCollider", "size": [2, 1, 4]},
    {"type": "Health"}, {"type": "Car"}
  ]})";

class ZombieWorld {
public:
    WyTest::TestFolder folder;
    // Set from the folder's path, so it has to stay declared after `folder`.
    const fs::path root;
    // The library is built on this registry, so the registry is declared first and destroyed after
    // it.
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> library;
    std::unique_ptr<Engine::PrefsStore> prefs = Engine::PrefsStore::OpenInMemory();
    std::unique_ptr<CarTest::CarWorld> world;
    std::unique_ptr<Engine::TweenSystem> tweens;
    std::unique_ptr<Engine::ObjectPool> pool;
    Game::ProgressHandler* progress = nullptr;
    Game::ZombieProgressHandler* zombies = nullptr;  // on the "Zombies" entity
    Engine::Entity* zombieRoot = nullptr;

    /// Every kind a zombie, a hazard or the cars around them are made of.
    static void RegisterTypes(Engine::ComponentRegistry& registry) {
        Engine::RegisterPhysicsTypes(registry);
        Engine::RegisterRenderTypes(registry);
        Game::RegisterCarTypes(registry);
        Game::RegisterMatchTypes(registry);
        Game::RegisterCameraRigTypes(registry);
        Game::RegisterSkinTypes(registry);
        Game::RegisterScoreTypes(registry);
        Game::RegisterFlowTypes(registry);
        Game::RegisterZombieTypes(registry);
    }

    explicit ZombieWorld(const std::string& name) : folder("wy-zombies-" + name), root(folder.Path()) {
        fs::create_directories(root / "skins");
        std::ofstream(root / "zombie.json") << ZOMBIE_TEMPLATE;
        std::ofstream(root / "car.json") << CAR_TEMPLATE;
        std::ofstream(root / "input.json") << R"({"name": "PlayerInput"})";
        std::ofstream(root / "skins" / "p.json") << R"({"asset": "CarSkin", "_id": "p", "_skinObject": "car.json"})";
        // The types are registered before the library exists, and so before a template can ask for
        // one by name.
        RegisterTypes(registry);
        library = std::make_unique<Engine::ContentLibrary>(root, registry);
        // `world` is still null while make_unique runs, so the callback reaches the scene through
        // its parameter and must not call scene().
        world = std::make_unique<CarTest::CarWorld>(true, [this](CarTest::CarWorld& w) {
            w.scene.SetContent(library.get());
            auto& di = w.scene.GetContainer();
            di.Bind(*prefs);
            tweens = std::make_unique<Engine::TweenSystem>(w.scene);
            pool = std::make_unique<Engine::ObjectPool>(w.scene);
            di.Bind(*pool);
            auto& services = w.scene.CreateEntity("Progress");
            progress = &services.AddComponent<Game::ProgressHandler>();
            di.Bind(*progress);
        });
        // Both input templates name the same file, an entity without components: the player's car
        // gets its input object, but nothing drives it.
        world->holder->SetInputTemplates(Engine::TemplateRef("input.json", library.get()),
                                         Engine::TemplateRef("input.json", library.get()));
        // The zombie template names its layer in words, so the name must exist before the first
        // zombie is made.
        Engine::Layers::SetName(2, "Ignore Raycast");
        auto& ground = scene().CreateEntity("Ground");
        // The box is 1 high around y -0.5, which puts the ground's surface at y 0; it reaches 200
        // units each way.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({400, 1, 400});
        auto& z = scene().CreateEntity("Zombies");
        z.SetActive(false);
        zombies = &z.AddComponent<Game::ZombieProgressHandler>();
        z.SetActive(true);
        // The handler is added in code and injected by hand, after the progress it works with has
        // been bound.
        zombies->Inject(scene().GetContainer());
        zombieRoot = &z;
    }
    ~ZombieWorld() {
        // The scene goes first, so that its components end while the pool and the tweens are still
        // there. Those two were built on the world's scene and have to be gone before the world
        // is.
        world->scene.Shutdown();
        pool.reset();
        tweens.reset();
        world.reset();
    }

    Engine::Scene& scene() { return world->scene; }
    Game::ZombieEvents& events() { return *scene().GetContainer().Resolve<Game::ZombieEvents>(); }
    Game::GameController& game() { return *world->game; }

    /// The player's car at a place, made by the roster.
    Game::Car& MakePlayer(const Engine::Vec3& at) {
        Engine::ContentErrors errors;
        auto skin = library->LoadAsset<Game::CarSkin>("skins/p.json", errors);
        auto& point = scene().CreateEntity("PlayerPoint");
        // The point is lowered by the roster's spawn offset, so that the car itself ends up at
        // `at`.
        point.GetTransform().SetPosition(at - Engine::Vec3{0, Game::CarsHolder::UP_SPAWN_OFFSET, 0});
        Game::Car* car = world->holder->CreatePlayer(skin, &point);
        // The helpers return references, so a failure throws here and does not reach the test as a
        // null pointer.
        if (!car) throw std::runtime_error("no player's car: " + errors.ToString());
        return *car;
    }

    std::shared_ptr<const Engine::Template> ZombieTemplate() {
        Engine::ContentErrors errors;
        return library->LoadTemplate("zombie.json", errors);
    }

    /// A zombie from the pool under the "Zombies" entity, facing +z.
    Game::Zombie& MakeZombie(const Engine::Vec3& at, float yaw = 0) {
        Engine::Entity* e = pool->Take(*ZombieTemplate(), at, Engine::Math::AngleAxis(yaw, Engine::Math::UP), zombieRoot);
        if (!e) throw std::runtime_error("no zombie");
        return *e->GetComponent<Game::Zombie>();
    }

    /// A dynamic body on "Killer" (or another layer) moving at a velocity, no gravity.
    Engine::RigidBody& MakeMover(const Engine::Vec3& at, const Engine::Vec3& velocity, const char* layer = "Killer",
                                 const Engine::Vec3& size = {2, 1, 4}) {
        auto& e = scene().CreateEntity(std::string("Mover-") + layer);
        // The entity is inactive while its layer, place, mass and shape are set, so it enters the
        // physics complete. The velocity comes last, once the body is live.
        e.SetActive(false);
        e.SetLayer(Engine::Layers::NameToLayer(layer));
        e.GetTransform().SetPosition(at);
        auto& rb = e.AddComponent<Engine::RigidBody>();
        rb.SetMass(100);
        rb.SetUseGravity(false);
        // A mover with zero velocity would otherwise fall asleep, and tests need a standing one to
        // stay in the simulation.
        rb.SetCanSleep(false);
        e.AddComponent<Engine::BoxCollider>().SetSize(size);
        e.SetActive(true);
        rb.SetVelocity(velocity);
        return rb;
    }

    /// Runs until the game clock has advanced by `seconds`.
    void Run(float seconds) { scene().Advance(seconds, FRAME); }
    /// Runs frame by frame until pred holds or `limit` seconds passed; true when it held.
    template <class P>
    bool RunUntil(P pred, float limit) {
        float start = scene().GetTime().Now();
        // The condition is tested before the first tick, so one that already holds costs no time.
        // The limit is compared after a tick, so a failed wait runs up to about a frame over: 2 s
        // ends near 2.02.
        while (!pred()) {
            if (scene().GetTime().Now() - start > limit) return false;
            scene().Tick(FRAME);
        }
        return true;
    }
};

}  // namespace ZombieTest
