// The content's bot tree makes the choices it was laid out for.
#include "BotWorld.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotGeometry.h"
#include "game/bots/BotInput.h"

namespace BotTest {
namespace {

// Puts cars into set situations and reads the choices of the content's bot tree from its Target
// variable and the car's steering. SetUp builds a level with one car spawn point and one health
// spawn point, so each goal has a single known position. Drive attaches the bot template to a car
// and starts its tree, and Frames lets the match run until the tree has chosen.
class BotTree : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterBehaviourTreeTypes(components);
        Game::RegisterBotTypes(components);
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", components);
        w.scene.SetContent(library.get());
        auto& root = w.scene.CreateEntity("Level");
        for (auto [holder, where] : {std::pair{"CarSpawnPoints", Vec3(40, 0, 40)}, {"HealthSpawnPoints", Vec3(-30, 0, -30)}})
            w.scene.CreateEntity("P", &w.scene.CreateEntity(holder, &root)).GetTransform().SetPosition(where);
        w.levels->SetLevel(root.AddComponent<Game::LevelInfo>());
    }
    Engine::BehaviourTree& Drive(Game::Car& car, bool aggressive) {
        Engine::ContentErrors errors;
        auto tpl = library->LoadTemplate("bots/bot_input.json", errors);
        Engine::Entity* input = tpl ? library->Instantiate(*tpl, w.scene, &car.GetEntity(), errors) : nullptr;
        EXPECT_TRUE(input) << errors.ToString();
        input->GetComponent<Game::BotInput>()->Setup(aggressive);
        car.PhysicsBody()->SetVelocity(car.GetTransform().Forward() * 6.0f);  // on the move: not stuck
        return *input->GetComponent<Engine::BehaviourTree>();
    }
    Vec3 Target(Engine::BehaviourTree& bt) { return bt.Variable<Engine::SharedVariable<Vec3>>("Target")->Value(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame();
    }

    BotWorld w;
    Engine::ComponentRegistry components;
    std::unique_ptr<Engine::ContentLibrary> library;
};

TEST_F(BotTree, AnAggressiveBotHuntsTheCarInSightUntilItRunsLowOnHealth) {
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& prey = w.MakeCar("Prey", {8, 0, 14});
    Engine::BehaviourTree& bt = Drive(bot, true);
    Frames(40);  // past the steering lock of a newly spawned car
    // The prey's place is read now, not taken from where it was made, and half a unit is allowed
    // for movement between the tree's look and this check.
    EXPECT_LT(glm::distance(Target(bt), prey.GetTransform().Position()), 0.5f);
    EXPECT_GT(bot.HorizontalInput(), 0.0f);  // turning right towards it

    bot.GetComponent<Game::Health>()->Reduce(75);
    Frames(2);
    // The only health spawn point, so the bot has given up the prey, although it is still there,
    // to go for repair.
    EXPECT_EQ(Target(bt), Vec3(-30, 0, -30));
}

TEST_F(BotTree, ACalmBotRoamsToASpawnPointAndSwervesAroundACarInItsWay) {
    // A yaw of 45 degrees points straight at the goal, so a later turn of the target to one side
    // comes from the car in the way.
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0}, 45);  // heading for the spawn point at (40, 0, 40)
    Engine::BehaviourTree& bt = Drive(bot, false);
    Frames(2);
    EXPECT_EQ(Target(bt), Vec3(40, 0, 40));

    w.MakeCar("InTheWay", Dir(50) * 7.0f);  // 5° right of the heading
    Frames(2);
    const Vec3 from = bot.GetTransform().Position();
    // The swerve must stay moderate: the new target is still ahead, not beside or behind the car.
    EXPECT_LT(Engine::Math::Angle(Target(bt) - from, bot.GetTransform().Forward()), 50.0f);
    EXPECT_LT(Game::BotGeometry::SignedAngle(bot.GetTransform().Forward(), Target(bt) - from), 0.0f);  // to the left
}

}  // namespace
}  // namespace BotTest
