// The situation conditions: a car in the way, enemies by sector, health,
// speed, temper and items.
#include "BotWorld.h"

#include "game/bots/BotInput.h"
#include "game/bots/IsEnemyExactPlace.h"

#include "engine/bt/BehaviourTree.h"

namespace BotTest {
namespace {

using Placing = Game::IsEnemyExactPlace::Placing;
// The unnamed namespace keeps this helper apart from the one of the same name in the selector
// tests.
Vec3 Pos(Game::Car& c) { return c.GetTransform().Position(); }

constexpr const char* AVOID = R"({"type": "AvoidCollisionSelector", "Target": "Target"})";

TEST(AvoidCollisionSelector, SwervesAwayFromACarAheadOnOpenGround) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    // The car stands at about (2.7, 7.5), right of the heading, so the swerve goes to the left
    // point, 45 degrees off and 20 units away.
    w.MakeCar("InTheWay", Dir(20) * 8.0f);
    auto& tree = w.AttachTask(bot, AVOID);
    w.Settle();
    ASSERT_EQ(tree.Tick(), S::Success);
    EXPECT_NEAR(glm::distance(BotWorld::Target(tree), Pos(bot) + Dir(-45) * 20.0f), 0.0f, 1e-3f);
}

TEST(AvoidCollisionSelector, SwervesToTheOtherSideUntestedWhenAWallBlocksTheFirst) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    w.MakeCar("InTheWay", Dir(20) * 8.0f);
    // The wall covers x from -8.5 to -7.5 and so cuts the way to the left point. The bot then
    // takes the right point, although that is the side the other car is on.
    w.Box("Wall", {-8, 2, 8}, {1, 4, 30});
    auto& tree = w.AttachTask(bot, AVOID);
    w.Settle();
    ASSERT_EQ(tree.Tick(), S::Success);
    EXPECT_NEAR(glm::distance(BotWorld::Target(tree), Pos(bot) + Dir(45) * 20.0f), 0.0f, 1e-3f);
}

TEST(AvoidCollisionSelector, ACarDeadAheadIsPassedOnTheLeft) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    w.MakeCar("Ahead", {0, 0, 7});
    auto& tree = w.AttachTask(bot, AVOID);
    w.Settle();
    ASSERT_EQ(tree.Tick(), S::Success);
    // At an angle of zero neither side is farther from the car, so this fixes how the tie is
    // broken. Only the side is checked, not the exact point.
    EXPECT_LT(BotWorld::Target(tree).x, 0.0f);
}

TEST(AvoidCollisionSelector, IgnoresCarsOutOfRangeOrOutsideTheConeAndLeavesTheTarget) {
    // The first car is in line but too far away. The other two are at 8 units, a distance that
    // counts at 20 degrees, but stand at 50 degrees on either side and so fall outside the cone.
    for (Vec3 where : {Dir(0) * 11.5f, Dir(50) * 8.0f, Dir(-50) * 8.0f}) {
        BotWorld w;
        Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
        w.MakeCar("Other", where);
        auto& tree = w.AttachTask(bot, AVOID);
        w.Settle();
        EXPECT_EQ(tree.Tick(), S::Failure);
        EXPECT_EQ(BotWorld::Target(tree), Vec3(0, 0, 0));
    }
}

TEST(AvoidCollisionSelector, TheFirstCarTheQueryListsWinsNotTheNearest) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    // The order of these two calls matters. The car on the right sends the bot left and the one on
    // the left would send it right, so the sign of x tells which of them was chosen.
    w.MakeCar("FarRight", Dir(30) * 9.0f);   // registered first
    w.MakeCar("NearLeft", Dir(-10) * 4.0f);
    auto& tree = w.AttachTask(bot, AVOID);
    w.Settle();
    ASSERT_EQ(tree.Tick(), S::Success);
    EXPECT_LT(BotWorld::Target(tree).x, 0.0f);  // away from the car on the right
}

struct SectorCase {
    const char* name;
    Placing placing;
    float otherAngle;  // degrees right of the heading
    float distance;
    S expected;
};

class EnemySectors : public ::testing::TestWithParam<SectorCase> {};

TEST_P(EnemySectors, TestTheSectorAroundTheCar) {
    const SectorCase& c = GetParam();
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    w.MakeCar("Other", Dir(c.otherAngle) * c.distance);
    auto& tree = w.AttachTask(bot, R"({"type": "IsEnemyExactPlace"})");
    // The placement is set on the finished task, after start and before the first tick. The cast
    // is unchecked, so the tree's root has to be the type named in the JSON above.
    static_cast<Game::IsEnemyExactPlace*>(tree.Root())->EnemyPlacement = c.placing;
    w.Settle();
    EXPECT_EQ(tree.Tick(), c.expected);
}

// Thirty degrees left counts as in front and not as behind. Eighty degrees right is Aside, but
// eighty degrees left is not. NoMatter drops the angle and keeps the range: 9 units are in, 12 are
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemySectors,
    ::testing::Values(SectorCase{"InFrontThirtyLeft", Placing::InFront, -30, 5, S::Success},
                      SectorCase{"BehindThirtyLeftAhead", Placing::Behind, -30, 5, S::Failure},
                      SectorCase{"BehindAtTheBack", Placing::Behind, 170, 6, S::Success},
                      SectorCase{"AsideEightyRight", Placing::Aside, 80, 6, S::Success},
                      SectorCase{"AsideEightyLeft", Placing::Aside, -80, 6, S::Failure},
                      SectorCase{"NoMatterAnywhere", Placing::NoMatter, 135, 9, S::Success},
                      SectorCase{"NoMatterOutOfRange", Placing::NoMatter, 0, 12, S::Failure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsEnemyExactPlace, ACombinedPlacementIsAnErrorAndFails) {
    BotWorld w;
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    // This car would satisfy InFront by itself, so the Failure comes from the combined value and
    // not from an empty sector.
    w.MakeCar("Other", {0, 0, 5});
    auto& tree = w.AttachTask(bot, R"({"type": "IsEnemyExactPlace"})");
    static_cast<Game::IsEnemyExactPlace*>(tree.Root())->EnemyPlacement =
        static_cast<Placing>(static_cast<int>(Placing::InFront) | static_cast<int>(Placing::Behind));
    w.Settle();
    EXPECT_EQ(tree.Tick(), S::Failure);
    EXPECT_TRUE(w.log.Contains(Engine::LogLevel::Error, "[IsEnemyExactPlace] EnemyPlacement 6 is out of range"));
}

TEST(IsEnemyExactPlace, TreeFilesMayNameOnlyOnePlacement) {
    BotWorld w;
    // A raw number, a combination of names and an unknown name. Each must yield no tree and
    // exactly one error that points at the field. Build() is called directly because Attach()
    // expects a tree without errors.
    for (const char* value : {"6", "\"InFront|Behind\"", "\"Ahead\""}) {
        Engine::ContentErrors errors;
        Engine::ReadContext ctx("bots/t.json", errors, nullptr);
        auto tree = Engine::TreeLoader::Build(
            Engine::Json::parse(std::string(R"({"root": {"type": "IsEnemyExactPlace", "EnemyPlacement": )") + value + "}}"),
            ctx, w.registry);
        EXPECT_EQ(tree, nullptr) << value;
        // Asserted, not just expected, because the next line reads the first error.
        ASSERT_EQ(errors.Count(), 1u) << value;
        EXPECT_EQ(errors.items[0].path, "/root/EnemyPlacement");
    }
}

struct HealthCase {
    float current, max;
    S expected;
};

TEST(IsHealthLessSelector, ComparesThePercentageWithTheLimit) {
    // The limit itself counts as low: 25 of 100 succeeds and 25.1 fails. 12 of 50 is 24 percent
    // and succeeds too.
    for (auto c : {HealthCase{25, 100, S::Success}, HealthCase{25.1f, 100, S::Failure}, HealthCase{12, 50, S::Success},
                   HealthCase{100, 100, S::Failure}}) {
        BotWorld w;
        Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
        auto* health = bot.GetComponent<Game::Health>();
        // The maximum comes first, since the subtraction counts on health standing at the new
        // maximum: for 12 of 50 it takes off 38.
        health->ChangeMaxAmount(c.max);
        health->Reduce(c.max - c.current);
        auto& tree = w.AttachTask(bot, R"({"type": "IsHealthLessSelector", "HealthLimit": 25})");
        EXPECT_EQ(tree.Tick(), c.expected) << c.current << " of " << c.max;
    }
}

TEST(IsSpeedLessSelector, ComparesTheSpeedWithTheLimit) {
    for (auto [speed, expected] : {std::pair{2.0f, S::Success}, {2.01f, S::Failure}, {0.0f, S::Success}}) {
        BotWorld w;
        Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
        // No frame or physics step runs between here and the tick, so the speed compared is
        // exactly the one set. 2.0 still passes the limit of 2, 2.01 does not.
        bot.PhysicsBody()->SetVelocity({0, 0, speed});
        auto& tree = w.AttachTask(bot, R"({"type": "IsSpeedLessSelector", "SpeedLimit": 2})");
        EXPECT_EQ(tree.Tick(), expected) << speed;
    }
}

TEST(IsAggressiveSelector, AnswersTheTemperOfTheBot) {
    for (bool aggressive : {true, false}) {
        BotWorld w;
        Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
        // AttachTask() would put the tree on a plain brain entity. This task needs one that
        // carries a BotInput with its temper set, so the tree is built by hand and initialised on
        // that same entity.
        auto& brain = w.scene.CreateEntity("BotInput", &bot.GetEntity());
        brain.AddComponent<Engine::BehaviourTree>();
        auto& input = brain.AddComponent<Game::BotInput>();
        input.Setup(aggressive);
        Engine::ContentErrors errors;
        Engine::ReadContext ctx("t.json", errors, nullptr);
        auto tree = Engine::TreeLoader::Build(Engine::Json::parse(R"({"root": {"type": "IsAggressiveSelector"}})"), ctx,
                                              w.registry);
        // Has to stop the test here, since a null tree would be dereferenced on the next line.
        ASSERT_TRUE(tree);
        tree->Initialise(brain);
        tree->Start();
        EXPECT_EQ(tree->Tick(), aggressive ? S::Success : S::Failure);
    }
}

}  // namespace
}  // namespace BotTest
