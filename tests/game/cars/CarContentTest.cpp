// The game's own car content: every skin builds a whole car, and a crushed
// content car leaves a charred wreck that falls apart; its damage, rams and
// end play their effects.
#include "game/app/GameTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypesRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "game/camera/CameraController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/cars/CarSkeleton.h"
#include "game/cars/CarTypes.h"
#include "game/score/ScoreTypes.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinTypes.h"
#include "game/skins/VisualBlocker.h"
#include "game/skins/VisualContainer.h"
#include "libs/skinsystem/SkinSystem.h"
#include "tests/game/cars/CarWorld.h"

#include "engine/render/GroundDecal.h"
#include "game/cars/EffectEvents.h"

#include <gtest/gtest.h>

#include <set>

using namespace CarTest;
using Game::Car;

namespace {

// Runs the shipped car content in a headless world and checks what a player would see and hear of
// it. The fixture loads the real content folder, binds preferences, sound and the garage into a
// car world, and lays flat ground under it. Tests then take skins from the garage, have the
// world's holder build cars from them, step the scene and look at the cars, the wreck pieces, and
// the sounds and effects played. Time passes only through Run and Tick, so each wait is chosen
// against a delay in the car code, such as spawn protection.
class CarContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes first because the library is built on this registry and resolves the
        // component types named in the content through it.
        Game::RegisterGameTypes(registry);  // the content names every subsystem's types
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", registry);
        prefs = Engine::PrefsStore::OpenInMemory();
        // The callback must work through w: the world member is still empty until make_unique
        // returns. It also fills audio and garage, which the tests use later.
        world = std::make_unique<CarWorld>(true, [this](CarWorld& w) {
            w.scene.SetContent(library.get());
            audio = Engine::AudioSystem::CreateForHeadless();
            audio->Attach(w.scene);
            audio->LoadContent(*library);
            w.scene.GetContainer().Bind(*prefs);
            auto& e = w.scene.CreateEntity("Garage");
            // The entity stays inactive until its default skin is set, so the skin system never
            // becomes active without one.
            e.SetActive(false);
            garage = &e.AddComponent<Velmor::SkinSystem::SkinSystem>();
            garage->SetSkinByDefault("skins/jeep.json");
            e.SetActive(true);
            w.scene.GetContainer().Bind("Garage", *garage);
        });
        world->holder->SetInputTemplates(Engine::TemplateRef("cars/player_input.json", library.get()),
                                         Engine::TemplateRef("cars/bot_input.json", library.get()));
        auto& ground = world->scene.CreateEntity("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // One unit high and centred at y = -0.5, the box has its top at y = 0. It reaches 100
        // units from the origin along x and z.
        ground.AddComponent<Engine::BoxCollider>().SetSize({200, 1, 200});
    }

    // Members are destroyed in reverse order, so the world goes first, while the audio,
    // preferences, library and registry it was set up with still exist. Keep world declared after
    // them.
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> library;
    std::unique_ptr<Engine::PrefsStore> prefs;
    std::unique_ptr<Engine::AudioSystem> audio;
    std::unique_ptr<CarWorld> world;
    // Not owned: it points at a component in the world's scene and is valid only as long as the
    // world is.
    Velmor::SkinSystem::SkinSystem* garage = nullptr;
};

TEST_F(CarContent, TheCarAndSkinFoldersHaveNoFaults) {
    for (const char* folder : {"cars", "skins"}) {
        Engine::ContentErrors errors = library->CheckFolder(folder);
        EXPECT_TRUE(errors.Empty()) << folder << ": " << errors.ToString();
    }
}

TEST_F(CarContent, EightSkinsWithTheirOwnCarsAndTheFirstOwnedOnAFreshInstall) {
    const auto& skins = garage->GetSkins();
    // A lower bound, so adding skins does not break the test.
    ASSERT_GE(skins.size(), 8u);
    EXPECT_EQ(garage->Current()->Id(), "jeep");
    // Sets drop duplicates, so a set as large as the skin list proves that no two skins share an
    // entry.
    std::set<std::string> templates;
    std::set<std::vector<float>> stats;
    for (const auto& s : skins) {
        auto* skin = dynamic_cast<Game::CarSkin*>(s.get());
        ASSERT_NE(skin, nullptr) << s->Id();
        // The in-memory store starts with nothing bought, which leaves the default skin as the
        // only available one.
        EXPECT_EQ(skin->IsAvailable(), skin->Id() == "jeep") << skin->Id();
        EXPECT_TRUE(skin->Icon()) << skin->Id();
        templates.insert(skin->SkinObject().Path());
        // The four stats are compared as a group: two skins may share a speed, but not all four
        // values.
        stats.insert({skin->SpeedParam(), skin->ControlParam(), skin->HealthParam(), skin->MassParam()});
    }
    EXPECT_EQ(templates.size(), skins.size());
    EXPECT_EQ(stats.size(), skins.size());
}

TEST_F(CarContent, EverySkinBuildsAWholeCarThatLandsAndDrives) {
    // Capturing starts before the first car is built, so errors logged while building count as
    // well as those logged while driving.
    Engine::LogCapture log;
    float x = -60;
    for (const auto& s : garage->GetSkins()) {
        auto* skin = static_cast<Game::CarSkin*>(s.get());
        auto& point = world->scene.CreateEntity("Point");
        // x grows before it is used: the first car stands at -45, the next at -30, and the eighth
        // at 60. The gap of 15 keeps the cars apart. A tenth skin would stand at 90, but an
        // eleventh at 105, beyond the ground's edge at 100.
        point.GetTransform().SetPosition({x += 15, 0, 0});
        Car* car = world->holder->CreateBot(s, &point);
        ASSERT_NE(car, nullptr) << skin->Id();
        Engine::Entity& e = car->GetEntity();
        EXPECT_EQ(e.Layer(), KILLER) << skin->Id();
        EXPECT_NE(e.GetComponent<Game::CarCollision>(), nullptr);
        EXPECT_NE(e.GetComponent<Game::CarFallChecker>(), nullptr);
        // The built car must carry the skin's own values, not whatever its template holds.
        EXPECT_FLOAT_EQ(car->ForwardForce(), skin->SpeedValue());
        EXPECT_FLOAT_EQ(car->Mass(), skin->MassValue());
        EXPECT_FLOAT_EQ(car->GetHealth()->MaxAmount(), skin->HealthValue());
        EXPECT_TRUE(e.FindChild("Group/Body/Forward") && e.FindChild("Group/Body/Up") && e.FindChild("Group/Body/Back"));
        auto* visual = e.GetComponent<Game::VisualContainer>();
        ASSERT_NE(visual, nullptr);
        auto look = visual->Visual().Get();
        ASSERT_TRUE(look) << skin->Id();
        // Searching the dumped text finds the blocker at any depth of the visual's template,
        // without building the visual.
        EXPECT_NE(look->Root().dump().find("VisualBlocker"), std::string::npos) << skin->Id();
    }
    world->game->StartGame();
    world->Run(4.0f);
    for (Car* car : world->holder->Bots()) {
        EXPECT_TRUE(car->IsGrounded()) << car->GetEntity().Name();
        EXPECT_GT(car->Speed(), 5.0f) << car->GetEntity().Name();
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(CarContent, TheShieldShellBlocksHitsUntilItIsDropped) {
    auto& point = world->scene.CreateEntity("Point");
    Car* car = world->holder->CreateBot(garage->Current()->Clone(), &point);
    Car* other = world->holder->CreateBot(garage->Current()->Clone(), &world->scene.CreateEntity("Far"));
    ASSERT_TRUE(car && other);
    // Waits out the three seconds of spawn protection. Within them the first hit would be blocked
    // even without a shield, and the second would cost nothing.
    world->Run(3.5f);
    car->CreateShieldCopy();
    EXPECT_TRUE(car->IsShield());
    // Taken while the shield is up. Only the number of renderers is read at the end, never the
    // pointers, as some may be gone by then.
    auto shells = car->GetEntity().FindChild("Group/Body")->GetComponentsInChildren<Engine::MeshRenderer>();
    float before = car->GetHealth()->Current();
    car->Damage(30, other);
    EXPECT_FLOAT_EQ(car->GetHealth()->Current(), before);
    // A blocked hit costs no health but still records who dealt it.
    EXPECT_EQ(car->LastDamageCar(), other);
    car->DestroyShieldCopy();
    // The shield is checked one frame after the drop, once the scene has had a step to process it.
    world->scene.Tick(1.0f / 60);
    EXPECT_FALSE(car->IsShield());
    car->Damage(30, other);
    EXPECT_FLOAT_EQ(car->GetHealth()->Current(), before - 30);
    EXPECT_GT(shells.size(), 0u);
}

TEST_F(CarContent, TheAimMarkerGrowsInWhenTargetedAndShrinksAway) {
    auto& point = world->scene.CreateEntity("Point");
    Car* car = world->holder->CreateBot(garage->Current()->Clone(), &point);
    ASSERT_NE(car, nullptr);
    world->Run(0.5f);
    Engine::Entity* aim = car->Feedback()->AimMarker();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->Parent(), &car->GetEntity());
    EXPECT_FLOAT_EQ(aim->GetTransform().LocalPosition().y, 0.2f);
    EXPECT_FALSE(aim->ActiveSelf());
    car->SetTarget();
    world->Run(0.3f);
    EXPECT_TRUE(aim->ActiveSelf());
    // At least 1 rather than exactly 1, so a marker that grows past its full size still passes.
    EXPECT_GE(aim->GetTransform().LocalScale().x, 1.0f);
    car->UnsetTarget();
    world->Run(0.3f);
    EXPECT_FALSE(aim->ActiveSelf());
    EXPECT_FLOAT_EQ(aim->GetTransform().LocalScale().x, 0);
}

TEST_F(CarContent, ACarPlaysItsEngineAndSkidAndCrashesAloud) {
    std::vector<Engine::SoundPlayed> played;
    auto sub = audio->Middleware().Played().Subscribe([&](const Engine::SoundPlayed& p) { played.push_back(p); });
    auto& point = world->scene.CreateEntity("Point");
    Car* car = world->holder->CreateBot(garage->Current()->Clone(), &point);
    ASSERT_NE(car, nullptr);
    // One frame is enough for the car to start both of its sounds. The exact count of two below
    // also guards the indexing.
    world->scene.Tick(1.0f / 60);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].group, "MediumDrive");
    EXPECT_TRUE(played[0].following);
    EXPECT_EQ(played[1].group, "Skid");
    // The skid sound has already been played although the car is not skidding, so a played sound
    // is no sign of a skid.
    EXPECT_FALSE(car->Feedback()->IsSkidding());
    world->Run(1.0f);
    // Pure sideways motion at 6 units a second makes a skid. The vertical speed is kept so that
    // the car's contact with the ground is not disturbed.
    car->PhysicsBody()->SetVelocity(car->GetTransform().Right() * 6.0f + Engine::Vec3{0, car->Velocity().y, 0});
    world->scene.Tick(1.0f / 60);
    EXPECT_TRUE(car->Feedback()->IsSkidding());
    // Saved before the crush, since the car does not outlive it for long and the crash must sound
    // where the car was.
    Engine::Vec3 at = car->GetTransform().Position();
    car->Crush();
    ASSERT_EQ(played.back().group, "Crash");
    EXPECT_FLOAT_EQ(played.back().volume, 1);
    EXPECT_EQ(played.back().position, at);
    // Gives the engine sound time to stop with its car; a voice left over here would go on without
    // one.
    world->Run(0.1f);
    EXPECT_EQ(audio->Middleware().ActiveVoiceCount("MediumDrive"), 0);
}

TEST_F(CarContent, TheGameplayCameraAndTheListenerTakeOverEachNewPlayer) {
    Engine::ContentErrors errors;
    // Camera and listener exist before any player does, so they have to pick the player up when it
    // is created.
    Engine::Entity* camera = library->Instantiate(*library->LoadTemplate("cars/gameplay_camera.json", errors), world->scene,
                                                  nullptr, errors);
    Engine::Entity* listener =
        library->Instantiate(*library->LoadTemplate("cars/listener.json", errors), world->scene, nullptr, errors);
    ASSERT_TRUE(camera && listener) << errors.ToString();
    auto* vcam = camera->GetComponent<Engine::VirtualCamera>();
    // With no player the camera ranks at -1. Creating one lifts it to 1 and makes it follow that
    // car.
    EXPECT_EQ(vcam->Priority(), -1);
    auto& point = world->scene.CreateEntity("Point");
    point.GetTransform().SetPosition({10, 0, 5});
    Car* player = world->holder->CreatePlayer(garage->CurrentShared(), &point);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(vcam->Priority(), 1);
    EXPECT_EQ(vcam->Follow(), &player->GetEntity());
    // Read before the game starts, while the car is still at rest, as the base for the zoom check.
    const float restingSize = vcam->OrthographicSize();
    world->game->StartGame();
    world->Run(5.0f);
    EXPECT_GT(player->Speed(), 15.0f);
    EXPECT_GT(vcam->OrthographicSize(), restingSize + 1.0f) << "the lens zooms out with speed";
    EXPECT_NEAR(glm::length(listener->GetTransform().Position() - player->GetTransform().Position()), 0, 1e-3f);
}

TEST_F(CarContent, ACrushedCarLeavesACharredWreckOfCrushablePieces) {
    auto& point = world->scene.CreateEntity("Point");
    Car* car = world->holder->CreateBot(garage->Current()->Clone(), &point);
    ASSERT_NE(car, nullptr);
    world->Run(1.0f);
    car->Crush();
    // The wreck pieces are looked up after one more frame, before they have had time to settle.
    world->scene.Tick(1.0f / 60);
    auto skeletons = world->scene.FindComponents<Game::CarSkeleton>();
    ASSERT_GE(skeletons.size(), 6u);  // chassis, cabin, bumpers and four wheels
    for (auto* piece : skeletons) {
        Engine::Entity& e = piece->GetEntity();
        EXPECT_EQ(e.Layer(), CRUSHABLE);
        EXPECT_NE(e.GetComponent<Engine::RigidBody>(), nullptr);
        const auto* r = e.GetComponent<Engine::MeshRenderer>();
        const Engine::Rgba c = r->GetColor("_BaseColor");
        // Testing the largest channel bounds all three, so a strong red or blue cannot pass as
        // burnt.
        EXPECT_LT(std::max({c.r, c.g, c.b}), 0.2f) << e.Name() << " is burnt dark";
        EXPECT_FLOAT_EQ(r->GetFloat("_Char"), 1) << e.Name();
        EXPECT_FLOAT_EQ(r->GetFloat("_Glossiness"), 0) << e.Name() << " has no shine left";
    }
    // Long enough for the slowest piece: one that keeps moving starts to sink after about 8 s and
    // takes about 4 s more, some 12 s in all.
    world->Run(14);
    EXPECT_TRUE(world->scene.FindComponents<Game::CarSkeleton>().empty());
}

TEST_F(CarContent, DamageSmokesThenBurnsARamSparksAndTheEndBlowsUpAndScorches) {
    std::vector<std::string> played;
    std::vector<float> scales;
    auto sub = world->scene.GetContainer().Resolve<Game::EffectEvents>()->Played.Subscribe([&](const Game::EffectPlayed& e) {
        played.emplace_back(e.name);
        scales.push_back(e.scale);
    });
    auto& point = world->scene.CreateEntity("Point");
    Car* car = world->holder->CreateBot(garage->Current()->Clone(), &point);
    Car& other = world->MakeCar({"Other", {8, 0, 0}});
    ASSERT_NE(car, nullptr);
    world->Run(car->SpawnProtection() + 0.5f);  // past the spawn protection
    Game::CarFeedback* fx = car->Feedback();
    ASSERT_NE(fx, nullptr);
    const float max = car->GetHealth()->MaxAmount();
    // The three hits leave 60%, 40% and 20% of full health. The first shows no damage effect, the
    // second starts the smoke and the third adds the fire.
    car->Damage(max * 0.4f, &other);
    // The ram is raised by hand, without a collision. The sparks take their size from the damage
    // just dealt, not from the 40 passed here.
    car->Rammed.Invoke(car->GetTransform().Position(), 40);
    world->Run(0.1f);
    EXPECT_FALSE(fx->IsSmoking()) << "60% left is not badly damaged";
    ASSERT_EQ(played, std::vector<std::string>{"sparks"});
    EXPECT_FLOAT_EQ(scales[0], Game::CarFeedback::SparksScale(max * 0.4f));
    car->Damage(max * 0.2f, &other);
    world->Run(0.1f);
    EXPECT_TRUE(fx->IsSmoking());
    EXPECT_FALSE(fx->IsBurning());
    car->Damage(max * 0.2f, &other);
    world->Run(0.1f);
    EXPECT_TRUE(fx->IsSmoking() && fx->IsBurning());
    car->Crush();
    world->Run(0.1f);
    EXPECT_FALSE(fx->IsSmoking() || fx->IsBurning()) << "the wreck has its own smoke";
    // The full list fixes the order and also shows that each effect was played once, although
    // smoke and fire lasted over several frames.
    EXPECT_EQ(played, (std::vector<std::string>{"sparks", "car_smoke", "car_fire", "explosion", "scorch"}));
    EXPECT_FALSE(world->scene.FindComponents<Engine::GroundDecal>().empty());
}

TEST(CarFeedbackSparks, GrowWithTheHitsDamageWithinBounds) {
    struct Case {
        float damage, scale;
    };
    // The cases fit 0.5 + damage / 20 with a ceiling of 2: damage 10 gives 1.0 and 20 gives 1.5,
    // while 500 would give 25.5 and is held at 2.
    for (Case c : {Case{0, 0.5f}, Case{10, 1.0f}, Case{20, 1.5f}, Case{500, 2.0f}})
        EXPECT_FLOAT_EQ(Game::CarFeedback::SparksScale(c.damage), c.scale) << c.damage;
}

}  // namespace
