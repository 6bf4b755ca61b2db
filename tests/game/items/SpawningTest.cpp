// Crates and health packs: reloads, who takes a crate, the fill bar, packs capped at the maximum.
#include "tests/game/items/ItemWorld.h"

#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "game/items/AidItemSpawner.h"
#include "game/items/CarItemsConfig.h"
#include "game/items/ItemSpawnPoint.h"
#include "game/items/SpawnItemArrowTip.h"
#include "game/items/SpawnPointFillIndicator.h"
#include "tests/game/zombies/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ItemTest;

namespace {

// Runs the spawn points and aid packs from the real content files, so the five-second reloads
// expected below come from those files. The item table is in the container before a test makes its
// first point.
class SpawningTest : public ::testing::Test {
protected:
    ItemWorld world;
    std::shared_ptr<Game::CarItemsConfig> config;
    Game::ItemSpawnPoint* point = nullptr;

    void SetUp() override {
        Engine::ContentErrors errors;
        config = world.content.LoadAsset<Game::CarItemsConfig>("items/car_items_config.json", errors);
        // A fatal failure here makes gtest skip the test body, so no test runs without the table.
        ASSERT_TRUE(config);
        world.scene.GetContainer().BindShared(config);
    }
    // Also stores the point in the fixture. A second call replaces that pointer, while the earlier
    // point stays in the scene.
    Game::ItemSpawnPoint& MakePoint(const Vec3& at = {0, 0, 0}) {
        Engine::ContentErrors errors;
        Engine::Entity* e = world.Spawn(*world.content.LoadTemplate("items/item_spawn_point.json", errors), at);
        point = e->GetComponent<Game::ItemSpawnPoint>();
        return *point;
    }
};

TEST_F(SpawningTest, ACrateComesFiveSecondsAfterTheStartWhileTheBarFillsThenPulses) {
    Engine::Entity& p = MakePoint().GetEntity();
    Engine::Entity& barEntity = world.scene.CreateEntity("Bar", &p);
    auto& bar = barEntity.AddComponent<Engine::UIImage>();
    // Red starts at 0.2 and has room to rise to 1 on the way to white, while blue is already at 1.
    // That is why the pulse is measured in red below.
    bar.SetColor({0.2f, 0.4f, 1, 1});
    auto& fill = barEntity.AddComponent<Game::SpawnPointFillIndicator>();
    world.Frame();
    EXPECT_FALSE(point->IsFull());
    // Half of the five-second reload, so the fill should be 0.5. The tolerance of 0.02 equals 0.1
    // s and covers the extra frame run before.
    world.Run(2.5f);
    EXPECT_NEAR(fill.Fill(), 0.5f, 0.02f);
    EXPECT_FALSE(point->IsFull());
    world.Run(2.55f);
    EXPECT_TRUE(point->IsFull());
    EXPECT_TRUE(p.FindChild("Crate")->ActiveSelf());
    // Then it pulses between its own colour and white, 0.5 s each way.
    float lo = 1, hi = 0;
    // 120 frames are 2 s, two full pulses there and back, so both extremes are passed wherever the
    // pulse begins.
    for (int i = 0; i < 120; ++i) {
        world.Frame();
        lo = std::min(lo, fill.Color().r);
        hi = std::max(hi, fill.Color().r);
    }
    EXPECT_NEAR(lo, 0.2f, 0.05f);
    EXPECT_NEAR(hi, 1.0f, 0.05f);
}

TEST_F(SpawningTest, TheFirstCarWithRoomTakesTheCrateAndAFullOneLeavesIt) {
    // Full stands within reach of the crate from the start and Other waits 60 units off, so the
    // first part of the test has one candidate that cannot take it.
    Game::Car& full = world.MakeCar({.name = "Full", .position = {0, 0.5f, 0.5f}});
    Game::Car& other = world.MakeCar({.name = "Other", .position = {60, 0.5f, 0}});
    MakePoint();
    world.Frame();
    Engine::ContentErrors errors;
    auto boost = world.content.LoadTemplate("items/boost.json", errors);
    // The first attach installs a boost and the second leaves one waiting, which fills the holder.
    ItemWorld::Holder(full).Attach(boost);
    ItemWorld::Holder(full).Attach(boost);
    ASSERT_TRUE(ItemWorld::Holder(full).IsMaxAbilitiesReached());
    EXPECT_EQ(point->BufferSize(), 2);  // the level's one bot and the player

    world.Run(5.1f);
    EXPECT_TRUE(point->IsFull());  // the only car there has no room
    EXPECT_TRUE(world.picked.empty());

    // Now both cars stand at the point, half a unit to either side. The crate must pass over Full
    // and go to Other, though Full was there first.
    other.GetTransform().SetPosition({0, 0.5f, -0.5f});
    world.Run(0.1f);
    EXPECT_FALSE(point->IsFull());
    ASSERT_EQ(world.picked.size(), 1u);
    EXPECT_NE(ItemWorld::Holder(other).CurrentAbility(), nullptr);
    EXPECT_EQ(world.SoundCount("BonusGot"), 1);
    // The pick-up fell somewhere in the 0.1 s before. After 4.8 s more at most 4.9 s have passed
    // and the point must be empty; after another 0.2 s at least 5 s have passed and it must be
    // full.
    world.Run(4.8f);
    EXPECT_FALSE(point->IsFull());
    world.Run(0.2f);
    EXPECT_TRUE(point->IsFull());
}

TEST_F(SpawningTest, AnOffScreenPointIsMarkedOnlyWhileItHoldsACrate) {
    auto& cam = world.scene.CreateEntity("Camera");
    cam.SetTag(std::string(Engine::Camera::MAIN_TAG));
    // Looks down at 45 degrees from 20 up and 20 back, so the middle of the view falls on the
    // origin and a point 80 units aside lies outside the picture.
    cam.GetTransform().SetPositionAndRotation({0, 20, -20}, Engine::Math::LookRotation(glm::normalize(Vec3{0, -1, 1})));
    cam.AddComponent<Engine::Camera>().SetPixelSize(1280, 720);
    const Vec3 at{-80, 0, 10};  // far off the right edge
    MakePoint(at);
    auto* tip = point->GetEntity().GetComponentInChildren<Game::SpawnItemArrowTip>(true);
    ASSERT_NE(tip, nullptr);
    Game::Car& car = world.MakeCar({.position = {-80, 0.5f, 40}});
    world.cars.game->StartGame();
    // Stops just short of the five-second reload; the 0.2 s run after it crosses that mark.
    world.Run(4.9f);
    EXPECT_FALSE(tip->IsShown()) << "empty, reloading";
    world.Run(0.2f);
    ASSERT_TRUE(point->IsFull());
    EXPECT_TRUE(tip->IsShown()) << "a crate off screen";
    car.GetTransform().SetPosition(at + Vec3{0, 0.5f, 0});
    world.Run(0.1f);
    ASSERT_FALSE(point->IsFull());
    EXPECT_FALSE(tip->IsShown()) << "taken";
}

TEST_F(SpawningTest, TwoCarsAtOnceGiveTheCrateToTheFirstInQueryOrder) {
    // Both cars wait 60 units away until the crate is there, then move in between two frames, so
    // one query sees them together. They end up equally far from the point, which leaves the
    // query's order to decide and not distance.
    MakePoint();
    Game::Car& first = world.MakeCar({.name = "First", .position = {60, 0.5f, 0}});
    Game::Car& second = world.MakeCar({.name = "Second", .position = {-60, 0.5f, 0}});
    world.Run(5.1f);
    first.GetTransform().SetPosition({0.5f, 0.5f, 0});
    second.GetTransform().SetPosition({-0.5f, 0.5f, 0});
    world.Run(0.1f);
    EXPECT_NE(ItemWorld::Holder(first).CurrentAbility(), nullptr);
    EXPECT_EQ(ItemWorld::Holder(second).CurrentAbility(), nullptr);
    EXPECT_EQ(world.picked.size(), 1u);
}

TEST_F(SpawningTest, AnAidPackRestoresFiftyUpToTheMaximumAndComesBack) {
    Engine::ContentErrors errors;
    Engine::Entity* e = world.Spawn(*world.content.LoadTemplate("items/aid_spawner.json", errors), {0, 0, 0});
    auto* aid = e->GetComponent<Game::AidItemSpawner>();
    Game::Car& car = world.MakeCar({.position = {30, 0.5f, 0}});
    // 20 plus the pack's 50 gives 70. Later the car starts at 80, where the same 50 would reach
    // 130 and has to stop at 100.
    car.GetHealth()->Set(20);
    world.Run(5.1f);
    ASSERT_TRUE(aid->IsFull());
    car.GetTransform().SetPosition({0, 0.5f, 0});
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(car.GetHealth()->Current(), 70);
    EXPECT_FALSE(aid->IsFull());
    EXPECT_EQ(world.SoundCount("Heal"), 1);
    // The car leaves before the reload ends; otherwise it would take the new pack on arrival and
    // IsFull could not be checked.
    car.GetTransform().SetPosition({30, 0.5f, 0});
    car.GetHealth()->Set(80);
    world.Run(5.0f);
    ASSERT_TRUE(aid->IsFull());
    car.GetTransform().SetPosition({0, 0.5f, 0});
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(car.GetHealth()->Current(), 100) << "never past the maximum";
}

TEST_F(SpawningTest, OnlyACarBodyTakesAnAidPack) {
    Engine::ContentErrors errors;
    Engine::Entity* e = world.Spawn(*world.content.LoadTemplate("items/aid_spawner.json", errors), {0, 0, 0});
    auto* aid = e->GetComponent<Game::AidItemSpawner>();
    // A moving body with health that is not a car's: debris of a crushed car.
    auto& debris = world.scene.CreateEntity("Debris");
    // Kept inactive while layer, place, body, collider and health are put together, and switched
    // on once all of them are set.
    debris.SetActive(false);
    debris.SetLayer(CarTest::CRUSHABLE);
    debris.GetTransform().SetPosition({30, 0.5f, 0});
    auto& rb = debris.AddComponent<Engine::RigidBody>();
    rb.SetUseGravity(false);
    rb.SetCanSleep(false);
    debris.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto& health = debris.AddComponent<Game::Health>();
    health.ChangeMaxAmount(100);
    debris.SetActive(true);
    // Far below the maximum of 100, so an unchanged 10 shows that the pack was refused and not
    // that there was nothing to restore.
    health.Set(10);
    world.Run(5.1f);
    ASSERT_TRUE(aid->IsFull());
    debris.GetTransform().SetPosition({0, 0.5f, 0});
    world.Run(0.2f);
    EXPECT_TRUE(aid->IsFull());
    EXPECT_FLOAT_EQ(health.Current(), 10);
    EXPECT_EQ(world.SoundCount("Heal"), 0);
}

TEST_F(SpawningTest, AStandComesBackAfterItsRefreshCooldownNotItsStartCooldown) {
    struct Case {
        const char* path;
    } cases[] = {{"items/item_spawn_point.json"}, {"items/aid_spawner.json"}};
    for (const auto& c : cases) {
        ItemWorld w;
        // The table loaded by SetUp is shared with each case's own world.
        w.scene.GetContainer().BindShared(config);
        Engine::ContentErrors errors;
        Engine::Entity* e = w.Spawn(*w.content.LoadTemplate(c.path, errors), {0, 0, 0});
        // One body of checks serves both kinds of stand through the base pointer. The lambda below
        // finds out which one it holds, and its static_cast is valid because the stand can be no
        // third type here.
        Engine::Component* stand = e->GetComponent<Game::ItemSpawnPoint>();
        if (!stand) stand = e->GetComponent<Game::AidItemSpawner>();
        ASSERT_NE(stand, nullptr) << c.path;
        // Written before the first frame runs. The two times are far apart, so mixing them up
        // shows in the checks below.
        ZombieTest::SetSetting(*stand, "_startCooldown", 3.0f);
        ZombieTest::SetSetting(*stand, "_refreshCooldown", 7.0f);
        auto full = [&] {
            if (auto* p = dynamic_cast<Game::ItemSpawnPoint*>(stand)) return p->IsFull();
            return static_cast<Game::AidItemSpawner*>(stand)->IsFull();
        };
        Game::Car& car = w.MakeCar({.position = {30, 0.5f, 0}});
        // Below the maximum, so that the aid pack has something to restore and is taken; the crate
        // does not depend on it.
        car.GetHealth()->Set(50);
        w.Run(2.9f);
        EXPECT_FALSE(full()) << c.path;
        w.Run(0.2f);
        ASSERT_TRUE(full()) << c.path << " 3 s after the start";
        car.GetTransform().SetPosition({0, 0.5f, 0});
        w.Run(0.1f);
        ASSERT_FALSE(full()) << c.path << " taken";
        car.GetTransform().SetPosition({30, 0.5f, 0});
        // At most 6.9 s since the pick-up, so the stand must still be empty. Had it used the start
        // cooldown of 3 s, it would have been full long before. The next 0.2 s carry it past 7 s.
        w.Run(6.8f);
        EXPECT_FALSE(full()) << c.path;
        w.Run(0.2f);
        EXPECT_TRUE(full()) << c.path << " 7 s after the pick-up";
    }
}

}  // namespace
