// Minigun, cannon, saw and bomb against cars in a headless physics arena.
#include "tests/game/items/ItemWorld.h"

#include "game/items/ItemEvents.h"
#include "game/items/Bomb.h"
#include "game/items/CannonAmmo.h"
#include "game/items/CannonCarItem.h"
#include "game/items/CarItemLaunchAim.h"
#include "game/items/SawCarItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace ItemTest;

namespace {

// Puts target cars at chosen distances and angles around a shooter, installs a weapon on its
// holder and checks the damage, sounds and events that follow. Positions come from a distance and
// an angle, with 0 degrees along +z and positive angles toward +x, so (8, 30) gives (4, 0.5,
// 6.93). The shooter has to exist before Install, which attaches the item and lets its growth time
// pass; Activate then starts it. Hits, sounds and completions collect in the world and are read
// after the clock has moved.
Vec3 Ahead(float distance, float degrees) {
    const float a = degrees * Engine::Math::DEG2RAD;
    return {distance * std::sin(a), 0.5f, distance * std::cos(a)};
}

class WeaponTest : public ::testing::Test {
protected:
    ItemWorld world;
    Game::Car* shooter = nullptr;

    void MakeShooter(bool player = true) {
        shooter = &world.MakeCar({.name = "Shooter", .player = player});
    }
    // Moves the clock as well as attaching, so cars already in the world stand near the item for
    // that time before a test activates it. The returned reference is to the holder's current item
    // and is good only while that item exists.
    Game::CarItem& Install(const char* path) {
        Engine::ContentErrors errors;
        Game::AbilityHolder& h = ItemWorld::Holder(*shooter);
        h.Attach(world.content.LoadTemplate(path, errors));
        EXPECT_NE(h.CurrentAbility(), nullptr) << path;
        world.Run(Game::AbilityHolder::APPEARANCE_DURATION);  // grown to full size: muzzles and blade in place
        return *h.CurrentAbility();
    }
    float HealthOf(Game::Car& car) { return car.GetHealth()->Current(); }
};

TEST_F(WeaponTest, MinigunLocksACarInRangeAndConeAndHitsOnceASecond) {
    MakeShooter();
    // Health of 1000 keeps the bot alive through the run, so the health it loses counts the shots
    // at 10 each.
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(8, 30), .health = 1000});
    world.Frame();
    Game::CarItem& gun = Install("items/minigun.json");
    auto* aim = gun.GetComponent<Game::CarItemLaunchAim>();
    ItemWorld::Holder(*shooter).Activate();
    EXPECT_FALSE(gun.IsActivated());  // turning into firing pose
    world.Run(0.2f);
    EXPECT_FALSE(gun.IsActivated());
    EXPECT_EQ(aim->Target(), &bot.GetEntity());
    EXPECT_FLOAT_EQ(HealthOf(bot), 1000);  // no shot before the firing pose
    world.Run(5.2f);
    const float taken = 1000 - HealthOf(bot);
    // 5.4 s have passed since activation, part of it spent on the turn into pose. At one shot a
    // second that leaves room for five or six shots, depending on when the first one fell.
    EXPECT_TRUE(taken == 50 || taken == 60) << taken;
    for (auto& hit : world.hits) EXPECT_EQ(hit.itemType, "Minigun");
    EXPECT_EQ(world.SoundCount("MinigunShot"), static_cast<int>(taken / 10));
}

// The cases bracket both limits: the range lies between 8 and 11, the cone's half-angle between 40
// and 50 degrees. Each leaving move changes one measure only, so (11, 30) fails on range and (8,
// -60) on angle.
TEST_F(WeaponTest, MinigunIgnoresCarsOutOfRangeOrConeAndDropsOneThatLeaves) {
    struct Case {
        Vec3 at;
        bool locked;
        Vec3 leaveTo;  // where a locked car goes to be let go
    } cases[] = {
        {Ahead(8, 30), true, Ahead(11, 30)},  // out of range
        {Ahead(11, 0), false, {}},
        {Ahead(8, 50), false, {}},
        {Ahead(8, -40), true, Ahead(8, -60)},  // still in range, out of the cone
    };
    for (const auto& c : cases) {
        ItemWorld w;
        Game::Car& s = w.MakeCar({.name = "Shooter", .player = true});
        Game::Car& bot = w.MakeCar({.name = "Bot", .position = c.at});
        w.Frame();
        Engine::ContentErrors errors;
        ItemWorld::Holder(s).Attach(w.content.LoadTemplate("items/minigun.json", errors));
        auto* aim = ItemWorld::Holder(s).CurrentAbility()->GetComponent<Game::CarItemLaunchAim>();
        // The gun is not activated here: the aim picks and drops its target while the item is
        // merely attached.
        w.Run(0.1f);
        EXPECT_EQ(aim->Target() != nullptr, c.locked) << c.at.x << "," << c.at.z;
        if (!c.locked) continue;
        bot.GetTransform().SetPosition(c.leaveTo);
        w.Run(0.1f);
        EXPECT_EQ(aim->Target(), nullptr) << c.leaveTo.x << "," << c.leaveTo.z;
    }
}

TEST_F(WeaponTest, CannonLaunchesFourRocketsASecondApartAtHeightPointSeven) {
    MakeShooter();
    world.Frame();
    Install("items/cannon.json");
    std::vector<float> launchTimes;
    std::vector<Vec3> starts;
    std::set<Game::CannonAmmo*> seen;
    // Runs right after Activate and then after each frame. insert().second is true only the first
    // time a rocket is seen, so its position and time are taken once, before later frames move it.
    auto spawned = [&] {
        for (auto* ammo : world.scene.FindComponents<Game::CannonAmmo>())
            if (seen.insert(ammo).second) {
                starts.push_back(ammo->GetTransform().Position());
                launchTimes.push_back(world.scene.GetTime().Now());
            }
    };
    const float t0 = world.scene.GetTime().Now();
    ItemWorld::Holder(*shooter).Activate();
    spawned();
    for (int i = 0; i < 300; ++i) {
        world.Frame();
        spawned();
    }
    ASSERT_EQ(launchTimes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Launches are expected 0, 1, 2 and 3 s after activation.
        EXPECT_NEAR(launchTimes[i] - t0, static_cast<float>(i), 0.05f) << i;
        EXPECT_FLOAT_EQ(starts[i].y, Game::CannonCarItem::LAUNCH_HEIGHT);
    }
    // Two tubes used in turn: left, right, left, right.
    EXPECT_LT(starts[0].x, 0);
    EXPECT_GT(starts[1].x, 0);
    EXPECT_LT(starts[2].x, 0);
    EXPECT_EQ(world.completed, std::vector<std::string>{"Cannon"});
}

TEST_F(WeaponTest, RocketsHomeOntoACarAheadAndTakeFiftyButNeverTheirOwnCar) {
    MakeShooter(false);
    // At 20 units and 20 degrees the bot stands near (6.84, 0.5, 18.79), well off the line
    // straight ahead, so a rocket has to turn to hit it.
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(20, 20), .health = 1000});
    world.Frame();
    Install("items/cannon.json");
    std::vector<std::string> ends;  // what each rocket struck, as the trace tells it
    auto endSub = world.scene.GetContainer().Resolve<Game::ItemEvents>()->RocketEnded.Subscribe(
        [&](const Game::RocketEnd& e) { ends.push_back(e.hit); });
    ItemWorld::Holder(*shooter).Activate();
    world.Run(0.05f);
    auto rockets = world.scene.FindComponents<Game::CannonAmmo>();
    ASSERT_EQ(rockets.size(), 1u);
    world.Run(1.9f);  // the first rocket has curved onto the bot
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends[0], "car");
    // One hit of 50 by 1.95 s: the second rocket, launched at about 1 s, is still on its way.
    EXPECT_FLOAT_EQ(HealthOf(bot), 950);
    EXPECT_GT(glm::length(bot.Velocity()), 10.0f);  // pushed by the blast
    world.Run(3.0f);
    EXPECT_FLOAT_EQ(HealthOf(*shooter), 100);
    for (auto& hit : world.hits) {
        EXPECT_EQ(&hit.target, &bot);
        EXPECT_EQ(hit.itemType, "Cannon");
    }
}

TEST_F(WeaponTest, RocketsSteerAtTheBodysCentreNotAtTheCarsGroundLevelOrigin) {
    MakeShooter(false);
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(20, 0), .health = 1000});
    world.Frame();
    Install("items/cannon.json");
    ItemWorld::Holder(*shooter).Activate();
    world.Run(0.05f);
    auto rockets = world.scene.FindComponents<Game::CannonAmmo>();
    ASSERT_EQ(rockets.size(), 1u);
    // The rocket is destroyed when it strikes, so the loop tests a Ref, which then turns false,
    // where a raw pointer would dangle.
    Engine::Ref<Game::CannonAmmo> rocket(rockets[0]);
    float lastY = 0;
    for (int frame = 0; frame < 180 && rocket; ++frame) {
        // Read before the frame, so after the loop it holds the height just before impact.
        lastY = rocket->GetTransform().Position().y;
        world.Frame();
    }
    // The origin lies 0.65 below this point, well beyond the 0.25 tolerance, so a rocket steered
    // at the origin fails the check.
    const float centre = bot.GetTransform().Position().y + 0.65f;  // the body collider's centre
    EXPECT_NEAR(lastY, centre, 0.25f) << "origin at " << bot.GetTransform().Position().y;
    EXPECT_LT(HealthOf(bot), 1000.0f);
}

TEST_F(WeaponTest, SawCutsOtherCarsEveryStepAndNeverItsCarrier) {
    MakeShooter(false);
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = {0, 0.5f, 6.5f}, .health = 1000});
    world.Frame();
    auto& saw = static_cast<Game::SawCarItem&>(Install("items/saw.json"));
    ASSERT_EQ(saw.BufferSize(), 2);  // one slot per car (one bot and the carrier)
    ItemWorld::Holder(*shooter).Activate();
    const float before = HealthOf(bot);
    // Advanced at the physics step because the saw cuts once per step; the 0.6 tolerance allows
    // one cut more or less.
    world.scene.Advance(1.0f, Engine::Time::FIXED_DELTA);
    EXPECT_NEAR(before - HealthOf(bot), 25.0f, 0.6f);  // 0.5 per step, 50 steps
    EXPECT_TRUE(saw.IsDamaging());
    EXPECT_TRUE(saw.IsSoundPlaying());
    EXPECT_EQ(world.SoundCount("Saw"), 1);
    // Moved out of reach: with no other car left to cut, damage and sound both have to stop within
    // 0.1 s.
    bot.GetTransform().SetPosition({30, 0.5f, 0});
    world.scene.Advance(0.1f, Engine::Time::FIXED_DELTA);
    EXPECT_FALSE(saw.IsDamaging());
    EXPECT_FALSE(saw.IsSoundPlaying());
    EXPECT_FLOAT_EQ(HealthOf(*shooter), 100);
}

TEST_F(WeaponTest, SawTouchingOnlyItsOwnCarDoesNothing) {
    MakeShooter(false);
    world.Frame();
    auto& saw = static_cast<Game::SawCarItem&>(Install("items/saw.json"));
    ItemWorld::Holder(*shooter).Activate();
    world.scene.Advance(1.0f, Engine::Time::FIXED_DELTA);
    EXPECT_FALSE(saw.IsDamaging());
    EXPECT_EQ(world.SoundCount("Saw"), 0);
    EXPECT_TRUE(world.hits.empty());
}

TEST_F(WeaponTest, BombSparesItsOwnerAndBlastsEveryOtherCarInsideInFull) {
    MakeShooter(false);
    world.Frame();
    Install("items/bomb.json");
    ItemWorld::Holder(*shooter).Activate();
    // The item completes once it has planted the bomb, which lives on in the scene as its own
    // entity.
    world.Run(0.1f);
    auto bombs = world.scene.FindComponents<Game::Bomb>();
    ASSERT_EQ(bombs.size(), 1u);
    Game::Bomb& bomb = *bombs[0];
    EXPECT_EQ(bomb.ZoneColor(), (Engine::Rgba{1, 0, 0, 1}));  // a bot's bomb
    EXPECT_NEAR(bomb.GetTransform().Position().y, 0.0f, 1e-3f);  // on the ground
    EXPECT_EQ(world.completed, std::vector<std::string>{"Bomb"});
    world.Run(1.0f);
    EXPECT_FALSE(bomb.IsExploded());  // its owner sits on it

    // The owner goes well clear first, so what follows is due to the other two cars alone.
    shooter->GetTransform().SetPosition({40, 0.5f, 0});
    // Built at z = 60, away from the bomb, because cars put straight onto it would still be
    // protected when it went off.
    Game::Car& a = world.MakeCar({.name = "A", .position = {1.5f, 0.5f, 60}});
    Game::Car& b = world.MakeCar({.name = "B", .position = {-1.5f, 0.5f, 60}});
    world.Frame();  // past their first frame's spawn protection
    a.GetTransform().SetPosition({1.5f, 0.5f, 0});
    b.GetTransform().SetPosition({-1.5f, 0.5f, 0.5f});
    world.Run(0.1f);
    // 100 - 70 = 30 for both, though A is 1.5 from the bomb's middle and B about 1.58: the damage
    // does not fall off with distance.
    EXPECT_FLOAT_EQ(HealthOf(a), 30);
    EXPECT_FLOAT_EQ(HealthOf(b), 30);
    // The blast is the planter's: a car it finishes off is the planter's kill.
    for (const auto& hit : world.hits) EXPECT_EQ(hit.owner, shooter) << hit.target.GetEntity().Name();
    EXPECT_EQ(a.LastDamageCar(), shooter);
    EXPECT_EQ(b.LastDamageCar(), shooter);  // the kills handler credits a kill to the last damager
    EXPECT_EQ(world.SoundCount("Explosion"), 1);
    // The exploded bomb is removed within this time, so the bomb reference must not be used from
    // here on.
    world.Run(0.1f);
    EXPECT_TRUE(world.scene.FindComponents<Game::Bomb>().empty());
}

TEST_F(WeaponTest, PlayersBombZoneIsGreenAndGrowsToItsRadius) {
    MakeShooter(true);
    world.Frame();
    Install("items/bomb.json");
    ItemWorld::Holder(*shooter).Activate();
    world.Frame();
    Game::Bomb& bomb = *world.scene.FindComponents<Game::Bomb>().at(0);
    EXPECT_EQ(bomb.ZoneColor(), (Engine::Rgba{0, 1, 0, 1}));
    Engine::Entity* zone = bomb.GetEntity().FindChild("Zone");
    world.Run(0.6f);
    EXPECT_NEAR(zone->GetTransform().LocalScale().x, 3.0f, 1e-3f);
}

}  // namespace

namespace {

// A bot's tree asks for its item every frame: one activation, one sound, and no second
// start while the minigun turns into pose or while the saw completes and shrinks away.
class ActivatedEveryFrame : public WeaponTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ActivatedEveryFrame, StartsOnceAndIsNeverStartedAgain) {
    MakeShooter(false);
    world.Frame();
    Game::CarItem& item = Install(GetParam());
    Game::AbilityHolder& h = ItemWorld::Holder(*shooter);
    // The item is destroyed once it has shrunk away. The Ref turning false is what normally ends
    // the loop; the 900 frames are only a cap.
    Engine::Ref<Game::CarItem> ref(&item);
    bool completing = false;
    for (int frame = 0; frame < 60 * 15 && ref; ++frame) {
        h.Activate();
        if (h.IsDisappearing()) {
            completing = true;
            EXPECT_FALSE(h.IsAbilityExist()) << "a completing item is not offered to the tree";
        }
        world.Frame();
    }
    EXPECT_TRUE(completing);
    EXPECT_EQ(world.SoundCount("BonusUse"), 1);
}

INSTANTIATE_TEST_SUITE_P(WeaponTest, ActivatedEveryFrame, ::testing::Values("items/minigun.json", "items/saw.json"));

}  // namespace
