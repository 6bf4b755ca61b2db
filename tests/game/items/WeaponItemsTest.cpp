// Minigun, cannon, saw and bomb against cars in a headless physics arena.
#include "tests/game/items/ItemWorld.h"

#include "game/items/ItemEvents.h"
#include "game/items/Bomb.h"
#include "game/items/CannonAmmo.h"
#include "game/items/CannonCarItem.h"
#include "game/items/CarItemLaunchAim.h"
#include "game/items/RocketAim.h"
#include "game/items/SawCarItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace ItemTest;

namespace {

// Degrees are measured from +Z, the heading of an unturned car at the origin, so for the shooter
// they are angles off its nose. Ahead(8, 30) is about (4, 0.5, 6.93).
Vec3 Ahead(float distance, float degrees) {
    const float a = degrees * Engine::Math::DEG2RAD;
    return {distance * std::sin(a), 0.5f, distance * std::cos(a)};
}

// Shared steps for the weapon tests: make the shooter, then install an item, then activate it
// through the holder. Tests that loop over cases build a separate ItemWorld for each, so cars and
// rockets of one case cannot disturb the next.
class WeaponTest : public ::testing::Test {
protected:
    ItemWorld world;
    Game::Car* shooter = nullptr;

    // Places the shooter at the origin facing +Z. Passing false leaves out the player input and
    // gives a bot's car, which among other things decides the colour of a bomb's zone.
    void MakeShooter(bool player = true) {
        shooter = &world.MakeCar({.name = "Shooter", .player = player});
    }
    // Needs MakeShooter first. It lets the appearance time pass, so the scene clock has moved on
    // when it returns. The returned item belongs to the scene and goes away after it completes, so
    // hold a Ref where a test outlives it.
    Game::CarItem& Install(const char* path) {
        Engine::ContentErrors errors;
        Game::AbilityHolder& h = ItemWorld::Holder(*shooter);
        h.Attach(world.content.LoadTemplate(path, errors));
        EXPECT_NE(h.CurrentAbility(), nullptr) << path;
        world.Run(Game::AbilityHolder::APPEARANCE_DURATION);  // grown to full size: muzzles and blade in place
        return *h.CurrentAbility();
    }
    float HealthOf(Game::Car& car) { return car.GetHealth()->Current(); }
    /// The player's minigun activated (turning into firing pose) with a bot 8 units ahead, 30 degrees aside.
    struct Gun {
        Game::Car& bot;
        Game::CarItem& gun;
        Game::CarItemLaunchAim& aim;
    };
    // The bot is made before the gun is installed, so the gun can aim during its appearance time.
    // No frame runs after Activate, which lets a caller see the state before the first one.
    Gun ActivateMinigunAtABotAside() {
        MakeShooter();
        // With 1000 health the bot survives the whole test, and its loss can be read as a sum of
        // hits.
        Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(8, 30), .health = 1000});
        world.Frame();
        Game::CarItem& gun = Install("items/minigun.json");
        auto* aim = gun.GetComponent<Game::CarItemLaunchAim>();
        ItemWorld::Holder(*shooter).Activate();
        return {bot, gun, *aim};
    }
};

TEST_F(WeaponTest, MinigunLocksACarInRangeAndConeAndHitsOnceASecond) {
    // The struct holds references, so these names stand for the real bot, gun and aim and not for
    // copies.
    auto [bot, gun, aim] = ActivateMinigunAtABotAside();
    EXPECT_FALSE(gun.IsActivated());  // turning into firing pose
    // Still turning after 0.2 s, though the target is already locked: aiming does not wait for the
    // firing pose.
    world.Run(0.2f);
    EXPECT_FALSE(gun.IsActivated());
    EXPECT_EQ(aim.Target(), &bot.GetEntity());
    EXPECT_FLOAT_EQ(HealthOf(bot), 1000);  // no shot before the firing pose
    world.Run(5.2f);
    const float taken = 1000 - HealthOf(bot);
    // Each hit takes 10 and they come a second apart. In 5.2 s five or six fit, depending on when
    // the first one falls, so the loss is 50 or 60.
    EXPECT_TRUE(taken == 50 || taken == 60) << taken;
    for (auto& hit : world.hits) EXPECT_EQ(hit.itemType, "Minigun");
    // One sound for each hit: a loss of 50 must go with five shots heard, so none missed and none
    // was silent.
    EXPECT_EQ(world.SoundCount("MinigunShot"), static_cast<int>(taken / 10));
}

// The cases close in on both limits from two sides: 8 units is in range and 11 is not, 40 degrees
// is in the cone and 50 is not. The negative angles show that the cone opens to both sides of the
// heading.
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
        // The gun is not activated here at all; choosing a target must work from the moment it is
        // installed.
        auto* aim = ItemWorld::Holder(s).CurrentAbility()->GetComponent<Game::CarItemLaunchAim>();
        w.Run(0.1f);
        EXPECT_EQ(aim->Target() != nullptr, c.locked) << c.at.x << "," << c.at.z;
        // A car that was not locked cannot be let go, so the second half is for locked cases.
        if (!c.locked) continue;
        bot.GetTransform().SetPosition(c.leaveTo);
        w.Run(0.1f);
        EXPECT_EQ(aim->Target(), nullptr) << c.leaveTo.x << "," << c.leaveTo.z;
    }
}

TEST_F(WeaponTest, MinigunDropsATargetPastItsConeWhileItsTurretStillPointsAtIt) {
    auto [bot, gun, aim] = ActivateMinigunAtABotAside();
    // Waits until the gun is in its firing pose, since the turret has to be following the bot for
    // this test to mean anything.
    world.Run(0.3f);
    ASSERT_TRUE(gun.IsActivated());
    ASSERT_EQ(aim.Target(), &bot.GetEntity());
    // The bot swings round slowly: the firing turret follows it, the car's heading does not.
    float lastLocked = 30;
    // One degree a frame, 30 frames in all. At 8 units that is a shift of about 0.14 units, slow
    // enough for the turret to keep up. A cone measured from the turret would then hold the bot
    // all the way to 60.
    for (float degrees = 31; degrees <= 60; degrees += 1) {
        bot.GetTransform().SetPosition(Ahead(8, degrees));
        world.Frame();
        if (aim.Target()) lastLocked = degrees;
    }
    EXPECT_EQ(aim.Target(), nullptr);
    // The tolerance is one step of the sweep plus a little for rounding.
    EXPECT_NEAR(lastLocked, 45, 1.01f) << "held up to 45 degrees off the car's heading";
}

TEST_F(WeaponTest, MinigunShotsSeeOnlyCarBodies) {
    MakeShooter();
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(8, 0), .health = 1000});
    // A wall on "Default" and a piece of debris on "Crushable" stand between the two.
    auto& wall = world.scene.CreateEntity("Wall");
    wall.SetTag("Wall");
    // Both obstacles are 6 wide and reach from the ground to a height of 3. The wall at 4 and the
    // debris at 5.5 stand between the shooter's front at 2 and the bot's nearer end at 6, so a ray
    // that saw them would stop there.
    wall.GetTransform().SetPosition({0, 1.5f, 4});
    wall.AddComponent<Engine::BoxCollider>().SetSize({6, 3, 0.5f});
    auto& debris = world.scene.CreateEntity("Debris");
    debris.SetLayer(CarTest::CRUSHABLE);
    debris.GetTransform().SetPosition({0, 1.5f, 5.5f});
    debris.AddComponent<Engine::BoxCollider>().SetSize({6, 3, 0.5f});
    world.Frame();
    Install("items/minigun.json");
    ItemWorld::Holder(*shooter).Activate();
    world.Run(2.0f);
    EXPECT_LT(HealthOf(bot), 1000.0f) << "the ray is cast against car bodies only";
    for (auto& hit : world.hits) EXPECT_EQ(&hit.target, &bot);
}

TEST_F(WeaponTest, MinigunNeverHitsItsOwnCarWhenItAimsDownAtALowerCar) {
    struct Case {
        float below;     // units the target's origin stands below the shooter's
        float distance;  // ahead of the shooter
    } cases[] = {{1, 3.5f}, {1.5f, 4}, {0.5f, 3}, {0, 6}};
    for (const auto& c : cases) {
        ItemWorld w;
        // The turret high over the body, as on the shipped cars: aiming down, its shots cross the bonnet.
        Game::Car& s = w.MakeCar({.name = "Shooter", .position = {0, 0.5f + c.below, 0}, .player = true, .upHeight = 2.0f});
        Game::Car& bot = w.MakeCar({.name = "Bot", .position = Ahead(c.distance, 0), .health = 1000});
        w.Frame();
        Engine::ContentErrors errors;
        ItemWorld::Holder(s).Attach(w.content.LoadTemplate("items/minigun.json", errors));
        w.Run(Game::AbilityHolder::APPEARANCE_DURATION);
        ItemWorld::Holder(s).Activate();
        w.Run(3.0f);
        const std::string at = std::to_string(c.below) + " below, " + std::to_string(c.distance) + " ahead";
        EXPECT_FLOAT_EQ(s.GetHealth()->Current(), 100) << at;
        // Without this check a gun that never fired would also leave its own car unhurt and pass.
        EXPECT_LT(bot.GetHealth()->Current(), 1000.0f) << at;
        for (auto& hit : w.hits) {
            EXPECT_EQ(&hit.target, &bot) << at;
            EXPECT_NE(&hit.target, hit.owner) << at << ": the carrier is never its own damager";
        }
    }
}

TEST_F(WeaponTest, CannonLaunchesFourRocketsASecondApartAtHeightPointSeven) {
    MakeShooter();
    world.Frame();
    Install("items/cannon.json");
    std::vector<float> launchTimes;
    std::vector<Vec3> starts;
    std::set<Game::CannonAmmo*> seen;
    // Records each rocket once, when it is first seen: insert reports true just for a pointer not
    // yet in the set. The pointers serve for comparison, as a rocket may be gone later.
    auto spawned = [&] {
        for (auto* ammo : world.scene.FindComponents<Game::CannonAmmo>())
            if (seen.insert(ammo).second) {
                starts.push_back(ammo->GetTransform().Position());
                launchTimes.push_back(world.scene.GetTime().Now());
            }
    };
    const float t0 = world.scene.GetTime().Now();
    ItemWorld::Holder(*shooter).Activate();
    // Called before any frame runs, because the first rocket leaves within Activate itself and its
    // start has to be read before it moves.
    spawned();
    // 300 frames are 5 s, well past the fourth launch at 3 s, so a fifth rocket would be caught by
    // the count and the completion has time to arrive.
    for (int i = 0; i < 300; ++i) {
        world.Frame();
        spawned();
    }
    ASSERT_EQ(launchTimes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Rocket i is due i seconds after activation, at 0, 1, 2 and 3; 0.05 s is three frames of
        // leeway.
        EXPECT_NEAR(launchTimes[i] - t0, static_cast<float>(i), 0.05f) << i;
        EXPECT_FLOAT_EQ(starts[i].y, 0.7f) << "a fixed world height, the muzzle being higher";
    }
    // Two tubes used in turn: left, right, left, right.
    EXPECT_LT(starts[0].x, 0);
    EXPECT_GT(starts[1].x, 0);
    EXPECT_LT(starts[2].x, 0);
    EXPECT_EQ(world.completed, std::vector<std::string>{"Cannon"});
}

TEST_F(WeaponTest, RocketsHomeOntoACarAheadAndTakeFiftyButNeverTheirOwnCar) {
    MakeShooter(false);
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(20, 20), .health = 1000});
    world.Frame();
    Install("items/cannon.json");
    std::vector<std::string> ends;  // what each rocket struck, as the trace tells it
    auto endSub = world.scene.GetContainer().Resolve<Game::ItemEvents>()->RocketEnded.Subscribe(
        [&](const Game::RocketEnd& e) { ends.push_back(e.hit); });
    ItemWorld::Holder(*shooter).Activate();
    world.Run(0.05f);
    auto rockets = world.scene.FindComponents<Game::CannonAmmo>();
    // Just one rocket is in the air this early, as the second follows after a second.
    ASSERT_EQ(rockets.size(), 1u);
    world.Run(1.9f);  // the first rocket has curved onto the bot
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends[0], "car");
    // 1.95 s after activation the second rocket is already on its way, so exactly 950 also shows
    // that the first blast has landed once and the second not yet.
    EXPECT_FLOAT_EQ(HealthOf(bot), 950);
    EXPECT_GT(glm::length(bot.Velocity()), 10.0f);  // pushed by the blast
    // Time for the other rockets to launch and end, so the checks on the shooter and on the hits
    // cover later rockets as well.
    world.Run(3.0f);
    EXPECT_FLOAT_EQ(HealthOf(*shooter), 100);
    for (auto& hit : world.hits) {
        EXPECT_EQ(&hit.target, &bot);
        EXPECT_EQ(hit.itemType, "Cannon");
    }
}

TEST_F(WeaponTest, ARocketChoosesTheNearestCarInItsThirtyDegreeConeWithinThirtyUnits) {
    struct Placed {
        // Given relative to the rocket and not to the car, because the rocket starts from a muzzle
        // to one side.
        const char* name;
        float distance, degrees;  // from the rocket, off its heading
    };
    struct Case {
        const char* what;
        std::vector<Placed> cars;  // in the order they are made (the physics query's order)
        const char* chosen;        // none: nullptr
    } cases[] = {
        {"the nearer of two in the cone", {{"Far", 25, 0}, {"Near", 15, 20}}, "Near"},
        {"the nearer of two, made first", {{"Near", 15, 20}, {"Far", 25, 0}}, "Near"},
        {"a nearer one outside the cone", {{"Ahead", 25, 0}, {"Aside", 10, 35}}, "Ahead"},
        {"at the cone's edge", {{"Edge", 20, 29}}, "Edge"},
        {"its body in reach, itself beyond 30", {{"Beyond", 31, 0}}, nullptr},
        {"inside 30", {{"Inside", 29, 0}}, "Inside"},
    };
    for (const auto& c : cases) {
        ItemWorld w;
        Game::Car& s = w.MakeCar({.name = "Shooter"});
        w.Frame();
        Engine::ContentErrors errors;
        ItemWorld::Holder(s).Attach(w.content.LoadTemplate("items/cannon.json", errors));
        w.Run(Game::AbilityHolder::APPEARANCE_DURATION);
        ItemWorld::Holder(s).Activate();
        // The rocket exists straight after Activate but has not had a frame yet. Its place and
        // heading are read now and the cars built around them; a frame run in between would let it
        // choose before they are there.
        auto rockets = w.scene.FindComponents<Game::CannonAmmo>();
        ASSERT_EQ(rockets.size(), 1u) << c.what;
        const Engine::Transform& r = rockets[0]->GetTransform();
        const Vec3 from = r.Position();
        const Vec3 forward = r.Forward();
        for (const Placed& p : c.cars) {
            const Vec3 dir = Engine::Math::AngleAxis(p.degrees, Engine::Math::UP) * forward;
            // The body's centre (0.65 over the origin) at the given distance from the rocket.
            const Vec3 centre = from + dir * p.distance;
            // Puts the body's centre level with the rocket. With the rocket at 0.7 the origin
            // comes to 0.05, and the body spans heights 0.1 to 1.3. For the car at 31 the near end
            // of the body is at about 29, inside the reach, while its centre is not.
            w.MakeCar({.name = p.name, .position = {centre.x, centre.y - 0.65f, centre.z}, .health = 1000});
        }
        w.Frame();  // the rocket's first frame: it chooses
        auto* aim = rockets[0]->GetComponent<Game::RocketAim>();
        ASSERT_NE(aim, nullptr);
        if (!c.chosen) {
            EXPECT_EQ(aim->Target(), nullptr) << c.what;
            continue;
        }
        ASSERT_NE(aim->Target(), nullptr) << c.what;
        EXPECT_EQ(aim->Target()->Name(), c.chosen) << c.what;
    }
}

TEST_F(WeaponTest, ARocketWithoutATargetFliesStraightAndBurstsOneHundredFromTheCentre) {
    MakeShooter(false);
    world.Frame();
    Install("items/cannon.json");
    std::vector<Game::RocketEnd> ends;
    auto endSub = world.scene.GetContainer().Resolve<Game::ItemEvents>()->RocketEnded.Subscribe(
        [&](const Game::RocketEnd& e) { ends.push_back(e); });
    ItemWorld::Holder(*shooter).Activate();
    world.Run(0.5f);
    // Half a second in, the rocket is still flying, so it has not burst on the car that launched
    // it.
    ASSERT_TRUE(ends.empty());
    world.Run(5.0f);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends[0].hit, "range");
    // Nested hypot gives the distance in space from the scene's centre, with 0.7 as the rocket's
    // constant height. It is measured from the centre and not from the muzzle.
    const float reach = std::hypot(ends[0].x, std::hypot(ends[0].z, 0.7f));
    EXPECT_GT(reach, 100.0f);
    // The two extra units leave room for the way covered in the frame that crosses 100.
    EXPECT_LT(reach, 102.0f);
    EXPECT_NEAR(ends[0].x, -0.0f, 1.5f) << "straight on";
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
    // A Ref turns false when the rocket is destroyed, which ends the loop below; the raw pointer
    // could not tell.
    Engine::Ref<Game::CannonAmmo> rocket(rockets[0]);
    float lastY = 0;
    for (int frame = 0; frame < 180 && rocket; ++frame) {
        // Read before each frame, so after the loop it holds the height just before the frame in
        // which the rocket burst.
        lastY = rocket->GetTransform().Position().y;
        world.Frame();
    }
    const float centre = bot.GetTransform().Position().y + 0.65f;  // the body collider's centre
    // The bot's origin is at 0.5 and its body centre at 1.15. The rocket starts at 0.7, so it has
    // to climb; a tolerance of 0.25 rules out both its starting height and the origin.
    EXPECT_NEAR(lastY, centre, 0.25f) << "origin at " << bot.GetTransform().Position().y;
    EXPECT_LT(HealthOf(bot), 1000.0f);
}

TEST_F(WeaponTest, SawCutsOtherCarsEveryStepAndNeverItsCarrier) {
    MakeShooter(false);
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = {0, 0.5f, 6.5f}, .health = 1000});
    world.Frame();
    // The cast holds because this template carries the saw; Install itself returns the common
    // base.
    auto& saw = static_cast<Game::SawCarItem&>(Install("items/saw.json"));
    ASSERT_EQ(saw.BufferSize(), 2);  // one slot per car (one bot and the carrier)
    ItemWorld::Holder(*shooter).Activate();
    const float before = HealthOf(bot);
    // Advances by the physics step instead of 1/60 s, so steps can be counted. The 0.6 allowed
    // below is one step of 0.5 more or less.
    world.scene.Advance(1.0f, Engine::Time::FIXED_DELTA);
    EXPECT_NEAR(before - HealthOf(bot), 25.0f, 0.6f);  // 0.5 per step, 50 steps
    EXPECT_TRUE(saw.IsDamaging());
    EXPECT_TRUE(saw.IsSoundPlaying());
    EXPECT_EQ(world.SoundCount("Saw"), 1);
    bot.GetTransform().SetPosition({30, 0.5f, 0});
    // Five physics steps after the bot has gone, both the damage and the looping sound must have
    // stopped; the sound does not end by itself.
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
    // A whole second of physics steps with no other car in the scene, so a blade that counted its
    // carrier would cut, sound and record hits here.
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
    world.Run(0.1f);
    auto bombs = world.scene.FindComponents<Game::Bomb>();
    ASSERT_EQ(bombs.size(), 1u);
    Game::Bomb& bomb = *bombs[0];
    EXPECT_EQ(bomb.ZoneColor(), (Engine::Rgba{1, 0, 0, 1}));  // a bot's bomb
    EXPECT_NEAR(bomb.GetTransform().Position().y, 0.0f, 1e-3f);  // on the ground
    EXPECT_EQ(world.completed, std::vector<std::string>{"Bomb"});
    // The owner stays inside the zone for a full second, which shows that it is spared by rule and
    // not by a short delay.
    world.Run(1.0f);
    EXPECT_FALSE(bomb.IsExploded());  // its owner sits on it

    shooter->GetTransform().SetPosition({40, 0.5f, 0});
    // Both cars are made 60 units away and moved in one frame later. Built on the bomb directly,
    // they would still be protected when it goes off.
    Game::Car& a = world.MakeCar({.name = "A", .position = {1.5f, 0.5f, 60}});
    Game::Car& b = world.MakeCar({.name = "B", .position = {-1.5f, 0.5f, 60}});
    world.Frame();  // past their first frame's spawn protection
    a.GetTransform().SetPosition({1.5f, 0.5f, 0});
    b.GetTransform().SetPosition({-1.5f, 0.5f, 0.5f});
    world.Run(0.1f);
    // 100 less the full 70. The second car stands slightly farther from the bomb than the first,
    // about 1.58 units against 1.5, yet loses the same, so the blast does not weaken with
    // distance.
    EXPECT_FLOAT_EQ(HealthOf(a), 30);
    EXPECT_FLOAT_EQ(HealthOf(b), 30);
    // The blast is the planter's: a car it finishes off is the planter's kill.
    for (const auto& hit : world.hits) EXPECT_EQ(hit.owner, shooter) << hit.target.GetEntity().Name();
    EXPECT_EQ(a.LastDamageCar(), shooter);
    EXPECT_EQ(b.LastDamageCar(), shooter);  // the kills handler credits a kill to the last damager
    // One explosion for two cars, not one for each.
    EXPECT_EQ(world.SoundCount("Explosion"), 1);
    // The bomb removes itself shortly after the blast, so the reference taken above must not be
    // used from here on.
    world.Run(0.1f);
    EXPECT_TRUE(world.scene.FindComponents<Game::Bomb>().empty());
}

TEST_F(WeaponTest, PlayersBombZoneIsGreenAndGrowsToItsRadius) {
    MakeShooter(true);
    world.Frame();
    Install("items/bomb.json");
    ItemWorld::Holder(*shooter).Activate();
    world.Frame();
    // at(0) throws when no bomb was placed, where plain indexing would read past the end.
    Game::Bomb& bomb = *world.scene.FindComponents<Game::Bomb>().at(0);
    EXPECT_EQ(bomb.ZoneColor(), (Engine::Rgba{0, 1, 0, 1}));
    Engine::Entity* zone = bomb.GetEntity().FindChild("Zone");
    // The zone grows over time, so its final scale of 3 is checked after 0.6 s and not straight
    // after placing.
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
    // Lets the loop notice that the item has been destroyed, which item itself cannot show.
    Engine::Ref<Game::CarItem> ref(&item);
    bool completing = false;
    // Runs until the item is gone, for at most 900 frames or 15 s, so an item that never ends
    // cannot hang the test.
    for (int frame = 0; frame < 60 * 15 && ref; ++frame) {
        // Asked before every frame, also during the turn into pose, the use and the shrinking;
        // each request after the first must change nothing.
        h.Activate();
        if (h.IsDisappearing()) {
            completing = true;
            EXPECT_FALSE(h.IsAbilityExist()) << "a completing item is not offered to the tree";
        }
        world.Frame();
    }
    // Proves that the completing phase was reached; otherwise the check inside the loop would have
    // passed without running once.
    EXPECT_TRUE(completing);
    EXPECT_EQ(world.SoundCount("BonusUse"), 1);
}

// Runs the test above once for each path, with GetParam giving the path.
INSTANTIATE_TEST_SUITE_P(WeaponTest, ActivatedEveryFrame, ::testing::Values("items/minigun.json", "items/saw.json"));

}  // namespace
