// Choosing where to drive: the enemy to chase, side points, level points.
#include "BotWorld.h"

#include "game/bots/ZombieTargetSelector.h"
#include "game/bots/BotInput.h"
#include "game/bots/EnemySelector.h"

#include <set>

namespace BotTest {
namespace {

// "Target" on the right is the name of the tree variable the task writes; BotWorld::Target reads
// that variable back after a tick.
constexpr const char* ENEMY = R"({"type": "EnemySelector", "Target": "Target"})";

Vec3 Pos(Game::Car& c) { return c.GetTransform().Position(); }

// The two distances bracket the sight range: 11 units is too far, 8 is near enough. The second
// position lies on the bot's side instead of straight ahead, so sight is not a narrow cone along
// its heading.
TEST(EnemySelector, FailsWithNobodyInSightAndTargetsACarAtEightUnits) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& other = w.MakeCar("Other", {0, 0, 11});
    auto& tree = w.AttachTask(bot, ENEMY);
    w.Settle();
    EXPECT_EQ(tree.Tick(), S::Failure);
    w.Place(other, {8, 0, 0});
    EXPECT_EQ(tree.Tick(), S::Success);
    EXPECT_EQ(BotWorld::Target(tree), Pos(other));
}

// Candidates come from the match's cars and not from a physics query: a car with a disabled body
// is still found, while a dead one is skipped.
TEST(EnemySelector, SeesTheRostersLivingCarsWhateverThePhysicsWorldHolds) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& wreck = w.MakeCar("Wreck", {0, 0, 4});
    Game::Car& other = w.MakeCar("Other", {0, 0, 7});
    auto& tree = w.AttachTask(bot, ENEMY);
    w.Settle();
    // The wreck is at 4 units and the other car at 7, so a choice by distance alone would pick the
    // wreck and fail the position check below.
    wreck.SetDead(true);
    // Out of the physics world (its body switched off), still a car in the match.
    other.PhysicsBody()->SetEnabled(false);
    ASSERT_EQ(tree.Tick(), S::Success);
    EXPECT_EQ(BotWorld::Target(tree), Pos(other)) << "the wreck is nearer but no enemy";
    // The destroyed car was the current target and the wreck still stands at 4 units. Failure
    // therefore shows that neither the remembered chase nor the dead car serves as a fallback.
    w.scene.Destroy(other.GetEntity());
    w.Settle();
    EXPECT_EQ(tree.Tick(), S::Failure) << "a destroyed car is gone from sight and memory";
}

// Pins a rule that is not symmetrical: being nearer is enough to take over from a car ahead, but
// not from one that is already being chased at the side.
TEST(EnemySelector, SwitchesFromACarAheadToANearerOneAsideButKeepsOneAsideOverANearerOneAhead) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& a = w.MakeCar("A", {0, 0, 9});
    // At 60 units B is out of sight, so the first tick has A as its one candidate.
    Game::Car& b = w.MakeCar("B", {60, 0, 0});
    auto& tree = w.AttachTask(bot, ENEMY);
    w.Settle();
    ASSERT_EQ(tree.Tick(), S::Success);  // chasing A, straight ahead
    w.Place(b, {-6, 0, 0});              // B: nearer, 90° to the left
    tree.Tick();
    EXPECT_EQ(BotWorld::Target(tree), Pos(b));

    // Now chasing B aside; A comes nearer, straight ahead: B is kept.
    w.Place(a, {0, 0, 5});
    // A is now at 5 units and B at 6. Distance alone would switch back to A, so the kept target
    // shows that the direction of the chased car counts too.
    tree.Tick();
    EXPECT_EQ(BotWorld::Target(tree), Pos(b));
}

// Keeping a chase reaches farther than starting one: a car first seen at 8 units is still followed
// at 14, though the first test finds nobody at 11.
TEST(EnemySelector, FollowsTheChasedCarOutOfSightUpToFifteenUnits) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& other = w.MakeCar("Other", {0, 0, 8});
    auto& tree = w.AttachTask(bot, ENEMY);
    w.Settle();
    ASSERT_EQ(tree.Tick(), S::Success);
    w.Place(other, {0, 0, 14});
    EXPECT_EQ(tree.Tick(), S::Success);
    EXPECT_EQ(BotWorld::Target(tree), Pos(other));
    // Copied before the next move, because the check below needs the place where the car was last
    // followed and not where it stands then.
    const Vec3 last = Pos(other);
    w.Place(other, {0, 0, 16});
    // At 16 units the tick still succeeds, but the target stays frozen at the position from 14
    // units. Losing the car does not by itself end the chase.
    EXPECT_EQ(tree.Tick(), S::Success);
    EXPECT_EQ(BotWorld::Target(tree), last);
}

TEST(EnemySelector, ForgetsACarThatIsDestroyed) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& other = w.MakeCar("Other", {0, 0, 8});
    auto& tree = w.AttachTask(bot, ENEMY);
    w.Settle();
    ASSERT_EQ(tree.Tick(), S::Success);
    // Out of following range, a live car leaves its last position as the target, as the test above
    // shows at 16 units. The failure expected here thus comes from the destruction, which must
    // clear that memory too.
    w.Place(other, {0, 0, 30});
    w.scene.Destroy(other.GetEntity());
    w.Frame();
    EXPECT_EQ(tree.Tick(), S::Failure);
}

struct NearCase {
    float draw;  // the side draw: <= 0.5 is the right side
    float side;  // expected side of the point
};

TEST(NearPointSelector, PicksAPointTwentyUnitsAwayAtFortyFiveDegreesOnTheDrawnSide) {
    // The middle case sits exactly on the boundary: a draw of 0.5 still belongs to the right side,
    // whose angle is positive.
    for (auto [draw, side] : {std::pair{0.3f, 1.0f}, {0.5f, 1.0f}, {0.7f, -1.0f}}) {
        BotWorld w;
        Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
        auto& tree = w.AttachTask(bot, R"({"type": "NearPointSelector", "Target": "Target"})");
        w.Settle();
        // The value must be queued before the tick, since the task draws its side while it runs.
        Engine::Random::QueueValuesForTest({draw});
        ASSERT_EQ(tree.Tick(), S::Success);
        // At 45 degrees and 20 units the point lies about 14.1 units ahead and 14.1 to the side.
        Vec3 expected = Pos(bot) + Dir(45 * side) * 20.0f;
        EXPECT_NEAR(glm::distance(BotWorld::Target(tree), expected), 0.0f, 1e-3f) << draw;
    }
}

TEST(NearPointSelector, TakesTheMirrorPointWhenAWallStandsOnTheDrawnSide) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    // The straight way to the right-hand point, about (14.1, 14.1) in x and z, crosses x = 8 near
    // z = 8, where the wall stands. The way to the left is free.
    w.Box("Wall", {8, 2, 8}, {1, 4, 30});  // right of the bot
    auto& tree = w.AttachTask(bot, R"({"type": "NearPointSelector", "Target": "Target"})");
    w.Settle();
    Engine::Random::QueueValuesForTest({0.2f});  // right
    ASSERT_EQ(tree.Tick(), S::Success);
    EXPECT_NEAR(glm::distance(BotWorld::Target(tree), Pos(bot) + Dir(-45) * 20.0f), 0.0f, 1e-3f);
}

TEST(NearPointSelector, TakesTheMirrorPointWhenTheDrawnOneHasNoGround) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 190});  // the ground ends at z = 200
    // The angle is written out here; the tests that leave it out expect points at the same 45
    // degrees.
    auto& tree = w.AttachTask(bot, R"({"type": "NearPointSelector", "Target": "Target", "AvoidAngle": 45})");
    w.Settle();
    Engine::Random::QueueValuesForTest({0.9f});  // left: beyond the edge as well, so the mirror is untested
    ASSERT_EQ(tree.Tick(), S::Success);
    // Both points lie at about z = 190 + 14.1 = 204.1, past the edge at 200. The left one is
    // refused for that, yet the right one is taken, so the mirror point is a last resort accepted
    // without the same test.
    EXPECT_NEAR(glm::distance(BotWorld::Target(tree), Pos(bot) + Dir(45) * 20.0f), 0.0f, 1e-3f);
}

TEST(NearPointSelector, FailsInTheAir) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 8, 0});
    auto& tree = w.AttachTask(bot, R"({"type": "NearPointSelector", "Target": "Target"})");
    w.Settle();
    EXPECT_EQ(tree.Tick(), S::Failure);
    // A failed tick writes no point: the variable still reads as zero.
    EXPECT_EQ(BotWorld::Target(tree), Vec3(0, 0, 0));
}

// A level whose car (and health) spawn points are the given positions.
Game::LevelInfo& MakeLevel(BotWorld& w, const std::vector<Vec3>& carPoints, const std::vector<Vec3>& healthPoints = {}) {
    auto& root = w.scene.CreateEntity("Level");
    // A holder is created for an empty list as well, so a level without points has an empty holder
    // and not a missing one.
    for (auto [name, points] : {std::pair{"CarSpawnPoints", &carPoints}, {"HealthSpawnPoints", &healthPoints}}) {
        auto& holder = w.scene.CreateEntity(name, &root);
        for (size_t i = 0; i < points->size(); ++i)
            w.scene.CreateEntity("P" + std::to_string(i), &holder).GetTransform().SetPosition((*points)[i]);
    }
    // The component receives no arguments, so it can learn of the points only through the entities
    // built above, by the names of the holders.
    auto& level = root.AddComponent<Game::LevelInfo>();
    w.levels->SetLevel(level);
    return level;
}

TEST(LevelPointSelectors, RandomPointOfALevelWithOneCarSpawnPointIsAlwaysThatPoint) {
    BotWorld w;
    Game::LevelInfo& level = MakeLevel(w, {{12, 0, -7}});
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    auto& tree = w.AttachTask(bot, R"({"type": "RandomPointSelector", "LevelInfo": "LevelInfo", "Target": "Target"})");
    // The task reads its level from this tree variable. The last level test leaves the variable
    // unset and expects failure.
    tree.SetVariable("LevelInfo", Game::BotInput::SharedLevelInfo(&level));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tree.Tick(), S::Success);
        EXPECT_EQ(BotWorld::Target(tree), Vec3(12, 0, -7));
    }
}

// The selector above both tasks ranks its children by priority and not by their place in the list,
// so swapping them must not change the winner.
TEST(LevelPointSelectors, ASidePointComesBeforeARandomSpawnPointWhateverTheirOrder) {
    const char* NEAR = R"({"type": "NearPointSelector", "Target": "Target"})";
    const char* RANDOM = R"({"type": "RandomPointSelector", "LevelInfo": "LevelInfo", "Target": "Target"})";
    struct Case {
        const char* what;
        bool nearFirst;
        float height;  // of the bot: in the air it has no side point
        bool sidePoint;
    } cases[] = {
        {"the bots' own order", true, 0, true},
        {"the other order", false, 0, true},
        {"in the air", true, 8, false},
    };
    for (const auto& c : cases) {
        BotWorld w;
        // The single spawn point is far from both possible side points, so the target alone tells
        // which task won.
        Game::LevelInfo& level = MakeLevel(w, {{12, 0, -7}});
        Game::Car& bot = w.MakeCar("Bot", {0, c.height, 0});
        const std::string children = c.nearFirst ? std::string(NEAR) + ", " + RANDOM : std::string(RANDOM) + ", " + NEAR;
        auto& tree = w.AttachTask(bot, R"({"type": "PrioritySelector", "children": [)" + children + "]}");
        tree.SetVariable("LevelInfo", Game::BotInput::SharedLevelInfo(&level));
        w.Settle();
        ASSERT_EQ(tree.Tick(), S::Success) << c.what;
        const Vec3 t = BotWorld::Target(tree);
        // No draw is queued here, so the side point may fall on either side; the smaller of the
        // two distances accepts both.
        const float off = std::min(glm::distance(t, Pos(bot) + Dir(45) * 20.0f), glm::distance(t, Pos(bot) + Dir(-45) * 20.0f));
        if (c.sidePoint) EXPECT_NEAR(off, 0.0f, 1e-3f) << c.what;
        else EXPECT_EQ(BotWorld::Target(tree), Vec3(12, 0, -7)) << c.what;
    }
}

// Unlike the health and item selectors below, this one reports success even when it has nothing to
// choose from.
TEST(LevelPointSelectors, RandomPointOfALevelWithoutCarSpawnPointsLeavesTheTargetAlone) {
    BotWorld w;
    Game::LevelInfo& level = MakeLevel(w, {});
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    auto& tree = w.AttachTask(bot, R"({"type": "RandomPointSelector", "LevelInfo": "LevelInfo", "Target": "Target"})");
    // A preset other than zero tells an untouched target from one that was reset.
    tree.SetVariable("Target", Engine::SharedVariable<Vec3>(Vec3(1, 2, 3)));
    tree.SetVariable("LevelInfo", Game::BotInput::SharedLevelInfo(&level));
    EXPECT_EQ(tree.Tick(), S::Success);
    EXPECT_EQ(BotWorld::Target(tree), Vec3(1, 2, 3));
}

TEST(LevelPointSelectors, HealthAndItemTargetsFailOnALevelWithoutSuchPoints) {
    for (const char* type : {"HealthTargetSelector", "AbilityTargetSelector"}) {
        BotWorld w;
        // The level does have a car spawn point, so failure also shows that these selectors don't
        // fall back on it.
        Game::LevelInfo& level = MakeLevel(w, {{5, 0, 5}});
        Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
        auto& tree = w.AttachTask(bot, std::string(R"({"type": ")") + type +
                                           R"(", "LevelInfo": "LevelInfo", "Target": "Target"})");
        tree.SetVariable("LevelInfo", Game::BotInput::SharedLevelInfo(&level));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tree.Tick(), S::Failure) << type;
    }
}

TEST(LevelPointSelectors, HealthTargetIsOneOfTheLevelsHealthPoints) {
    BotWorld w;
    const std::vector<Vec3> health{{20, 0, 0}, {-20, 0, 5}};
    Game::LevelInfo& level = MakeLevel(w, {{5, 0, 5}}, health);
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    auto& tree = w.AttachTask(bot, R"({"type": "HealthTargetSelector", "LevelInfo": "LevelInfo", "Target": "Target"})");
    tree.SetVariable("LevelInfo", Game::BotInput::SharedLevelInfo(&level));
    std::set<std::pair<float, float>> seen;
    // With two equally likely points, the chance that one stays unseen in 40 draws is 2 × 0.5^40,
    // about 2 in a trillion, so the count below is stable without a fixed seed.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(tree.Tick(), S::Success);
        Vec3 t = BotWorld::Target(tree);
        EXPECT_TRUE(t == health[0] || t == health[1]);
        seen.insert({t.x, t.z});
    }
    EXPECT_EQ(seen.size(), 2u);  // uniformly drawn: both come up
}

// Neither a level nor the tree variable is set up, and the task must answer with failure instead
// of using a null level.
TEST(LevelPointSelectors, WithoutALevelNothingIsChosen) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    auto& tree = w.AttachTask(bot, R"({"type": "HealthTargetSelector", "LevelInfo": "LevelInfo", "Target": "Target"})");
    EXPECT_EQ(tree.Tick(), S::Failure);
}

}  // namespace
}  // namespace BotTest

// The autopilot's zombie choice: distance, longer the farther from the heading.
TEST(ZombieTargetCost, AZombieAheadCostsItsDistanceAndOneBehindCostsMore) {
    struct Case {
        Engine::Vec3 to;
        float turnWeight, cost;
    };
    const Engine::Vec3 from{0, 0, 0}, forward{0, 0, 1};
    // The numbers fit ground distance × (1 + weight × angle / 180): behind is 10 × 2 = 20, at the
    // side 10 × 1.5 = 15. The first case shows that height is ignored, the fourth that weight 0
    // leaves plain distance, and the last that a zombie on the spot costs 0 even though it has no
    // direction.
    for (const Case& c : {Case{{0, 5, 10}, 1, 10}, Case{{0, 0, -10}, 1, 20}, Case{{10, 0, 0}, 1, 15},
                          Case{{0, 0, -10}, 0, 10}, Case{{0, 0, 0}, 1, 0}})
        EXPECT_NEAR(Game::ZombieTargetSelector::Cost(from, forward, c.to, c.turnWeight), c.cost, 1e-4f)
            << c.to.x << "," << c.to.z << " weight " << c.turnWeight;
}
