/*
 * Builds a scene for one test and records what the items in it do. The constructor starts tweens
 * and audio from the callback that CarWorld runs while it builds, then subscribes handlers that
 * copy published sounds, pickups, activations, completions and hits into public vectors. A test
 * makes cars with MakeCar, attaches item templates to their holders, moves time on with Run or
 * Frame and reads those vectors. Cars and other JSON templates pass through Tpl, which keeps them
 * alive, and Spawn, which turns content faults into test failures. Teardown runs in a fixed order,
 * because the systems and the scene depend on each other.
 */
#pragma once
// A headless arena for item tests: the car world (physics, match services,
// kills handler) with tweens, a sound system whose groups have a short clip
// (so every play shows up in Played), content for the item templates, and
// cars built from a small template with the attachment points, a holder and
// a shield part.
#include "tests/game/cars/CarWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/camera/CameraRigTypes.h"
#include "libs/audio/AudioLibraryTypes.h"
#include "game/cars/CarTypes.h"
#include "game/match/MatchTypes.h"
#include "game/items/AbilityHolder.h"
#include "game/items/CarItem.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ItemTest {

using Engine::Json;
using Engine::Vec3;

// Filled once, on the first call, and then shared by every world in the program. Being a static,
// it outlives the content libraries that tests build on it.
inline Engine::ComponentRegistry& Registry() {
    static Engine::ComponentRegistry r = [] {
        Engine::ComponentRegistry reg;
        Engine::RegisterPhysicsTypes(reg);
        Engine::RegisterRenderTypes(reg);
        Engine::RegisterUiTypes(reg);
        Game::RegisterCarTypes(reg);
        Game::RegisterMatchTypes(reg);
        Game::RegisterCameraRigTypes(reg);
        Game::RegisterItemTypes(reg);
        Velmor::Audio::RegisterAudioLibraryTypes(reg);  // the item button's click
        return reg;
    }();
    return r;
}

// Settings for MakeCar, meant for designated initialisers. C++ wants those in declaration order,
// so .position has to come before .player and .player before .upHeight.
struct Car {
    std::string name = "Car";
    Vec3 position{0, 0.5f, 0};
    float yaw = 0;  // degrees
    float health = 100;
    bool player = false;
    float upHeight = 1.0f;  // of the top attach point (guns, the bomb) over the origin
};

class ItemWorld {
public:
    // Made while the car world builds (before its services wake); gone after the scene shut down.
    std::unique_ptr<Engine::TweenSystem> tweens;
    std::unique_ptr<Engine::AudioSystem> audio;
    // Must stay below tweens and audio. Its constructor runs the callback that assigns both
    // pointers, so they have to be constructed already.
    CarTest::CarWorld cars;
    Engine::Scene& scene = cars.scene;
    // Destroyed before cars, being declared after it. That works because the destructor's body
    // shuts the scene down first, while the library handed over by SetContent still exists.
    Engine::ContentLibrary content{WY_SOURCE_DIR "/content", Registry()};
    std::vector<Engine::SoundPlayed> sounds;
    // Item types in the order of their events, so a test can compare a whole list and catch an
    // extra or repeated event.
    std::vector<std::string> picked, activated, completed;
    // A hit refers to the struck car instead of copying it, so compare these while the cars still
    // exist.
    std::vector<Game::ItemHit> hits;

    ItemWorld()
        : cars(false, [this](CarTest::CarWorld& w) {
              // Goes through w, because the scene reference of this class is not bound until cars
              // has finished building.
              tweens = std::make_unique<Engine::TweenSystem>(w.scene);
              audio = Engine::AudioSystem::CreateForHeadless();
              audio->Attach(w.scene);
              // Saw is the one group that loops. The names must match the groups the items play,
              // since SoundCount compares them exactly.
              for (const char* g : {"BonusGot", "BonusUse", "Heal", "Explosion", "Saw", "MinigunShot", "RocketLaunch"})
                  AddSound(g, std::string(g) == "Saw");
          }) {
        scene.SetContent(&content);
        auto* itemEvents = scene.GetContainer().Resolve<Game::ItemEvents>();
        _subs.push_back(audio->Middleware().Played().Subscribe([this](const Engine::SoundPlayed& s) { sounds.push_back(s); }));
        _subs.push_back(itemEvents->PickedUp.Subscribe([this](const Game::ItemPickup& p) { picked.push_back(p.itemType); }));
        // The type is copied into a string at once, so the list stays readable after the item
        // itself is gone.
        _subs.push_back(itemEvents->Activated.Subscribe([this](Game::CarItem& i) { activated.emplace_back(i.Type()); }));
        _subs.push_back(itemEvents->Completed.Subscribe([this](Game::CarItem& i) { completed.emplace_back(i.Type()); }));
        _subs.push_back(itemEvents->Damaged.Subscribe([this](const Game::ItemHit& h) { hits.push_back(h); }));
        auto& ground = scene.CreateEntity("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // One unit thick and centred at -0.5, so its top lies at height 0. It reaches 200 units to
        // each side of the origin.
        ground.AddComponent<Engine::BoxCollider>().SetSize({400, 1, 400});
    }
    ~ItemWorld() {
        // Subscriptions go first, so that nothing raised during the shutdown reaches the vectors
        // and no handle outlives the audio system it came from.
        _subs.clear();
        scene.Shutdown();
        tweens.reset();  // both leave the scene's systems while it still exists
        audio.reset();
    }

    void AddSound(const std::string& name, bool loop) {
        Engine::SoundGroup g;
        g.Name = name;
        g.Loop = loop;
        // 2205 samples at 22050 per second make a clip of 0.1 s.
        std::vector<float> samples(2205, 0.1f);
        g.Variations.push_back({Engine::AudioClipRef(Engine::AudioClip::FromFloats(name, 22050, samples)), 1.0f});
        audio->Middleware().AddGroup(std::move(g));
    }

    // Counts starts and not playing time: a looping sound that was started once counts as one.
    int SoundCount(const std::string& group) const {
        int n = 0;
        for (auto& s : sounds) n += s.group == group ? 1 : 0;
        return n;
    }

    /// A template from JSON (kept alive by the world).
    std::shared_ptr<const Engine::Template> Tpl(const std::string& path, Json j) {
        auto t = std::make_shared<const Engine::Template>(path, std::move(j));
        _templates.push_back(t);
        return t;
    }

    // Hands over an identity rotation whatever the template holds, so a caller that wants a
    // heading sets it afterwards, as MakeCar does. Content faults are reported without stopping
    // the test, so the caller may still have to check for null.
    Engine::Entity* Spawn(const Engine::Template& t, const Vec3& at = {0, 0, 0}, Engine::Entity* parent = nullptr) {
        Engine::ContentErrors errors;
        Engine::Quat rot{1, 0, 0, 0};
        Engine::Entity* e = content.Instantiate(t, scene, parent, errors, nullptr, &at, &rot);
        for (auto& err : errors.items) ADD_FAILURE() << err.file << " " << err.path << ": " << err.message;
        return e;
    }

    Game::Car& MakeCar(const Car& setup = {}) {
        Json children = Json::array({{{"name", "Group"},
                                      {"children",
                                       {{{"name", "Body"},
                                         {"children",
                                          {{{"name", "Forward"}, {"position", {0, 0, 2.4}}},
                                           {{"name", "Up"}, {"position", {0, setup.upHeight, 0}}},
                                           {{"name", "Back"}, {"position", {0, 0, -2.4}}}}}}}}}});
        // This child is the one difference between the player's car and a bot's.
        if (setup.player) children.push_back({{"name", "PlayerInput"}, {"components", {{{"type", "PlayerInput"}}}}});
        Json j = {{"name", setup.name},
                  {"layer", "Killer"},
                  {"rotation", {0, setup.yaw, 0}},
                  {"components",
                   {{{"type", "RigidBody"}, {"mass", 100}, {"useGravity", false}, {"canSleep", false}},
                    // The shipped cars' layout: the origin on the ground, the body's centre above it.
                    {{"type", "BoxCollider"}, {"center", {0, 0.65, 0}}, {"size", {2, 1.2, 4}}},
                    {{"type", "Health"}, {"_maxAmount", setup.health}},
                    {{"type", "Car"}, {"_damageTakeCooldown", 0}, {"_objectsToCopy", {"Group/Body"}}},
                    {{"type", "CarCollision"}},
                    {{"type", "AbilityHolder"}}}},
                  {"children", children}};
        Engine::Entity* e = Spawn(*Tpl("test/car-" + setup.name + ".json", j), setup.position);
        auto* car = e ? e->GetComponent<Game::Car>() : nullptr;
        // Throws because the fatal gtest assertions need a function returning void, and going on
        // would dereference null.
        if (!car) throw std::runtime_error("test car not built");
        car->GetTransform().SetRotation(Engine::Math::AngleAxis(setup.yaw, Engine::Math::UP));
        return *car;
    }

    static Game::AbilityHolder& Holder(Game::Car& car) { return *car.GetComponent<Game::AbilityHolder>(); }

    /// An item template of one of the seven types with its test settings.
    std::shared_ptr<const Engine::Template> Item(const std::string& cls, Json settings = Json::object(),
                                                 Json children = Json::array()) {
        // Writes into the by-value copy, so the caller's settings stay as they were. The template
        // count in the path below keeps two items of one class apart.
        settings["type"] = cls;
        Json j = {{"name", cls}, {"components", {settings}}, {"children", children}};
        return Tpl("test/" + cls + "-" + std::to_string(_templates.size()) + ".json", j);
    }

    // Advances in frames of 1/60 s, so 0.1 s is about six frames.
    void Run(float seconds) { scene.Advance(seconds, 1.0f / 60.0f); }
    void Frame() { scene.Tick(1.0f / 60.0f); }

private:
    std::vector<Engine::Subscription> _subs;
    std::vector<std::shared_ptr<const Engine::Template>> _templates;
};

}  // namespace ItemTest
