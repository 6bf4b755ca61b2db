// The bot driver: its tree starts with Setup and gets the level.
#include "BotWorld.h"

#include "engine/bt/BehaviourTree.h"
#include "game/bots/BotInput.h"

namespace BotTest {
namespace {

// Tests BotInput with a one-task tree written in the test instead of the content's tree. SetUp
// makes a level, a car and a child entity that holds both the tree and the BotInput. The tree
// stays idle until Setup is called, which hands it the level through its LevelInfo variable and
// starts it.
class BotInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = w.scene.CreateEntity("Level");
        level = &root.AddComponent<Game::LevelInfo>();
        w.levels->SetLevel(*level);
        car = &w.MakeCar("Bot", {0, 0, 0});
        brain = &w.scene.CreateEntity("BotInput", &car->GetEntity());
        tree = &brain->AddComponent<Engine::BehaviourTree>();
        // Without this the tree could start before Setup has given it a level.
        tree->SetStartWhenEnabled(false);
        Engine::ContentErrors errors;
        Engine::ReadContext ctx("t.json", errors, nullptr);
        tree->SetTree(Engine::TreeLoader::Build(Engine::Json::parse(R"({
            "variables": {"LevelInfo": {"type": "LevelInfo"}, "Target": {"type": "Vec3", "value": [0, 0, 40]}},
            "root": {"type": "MoveToPosition", "Target": "Target"}})"), ctx, w.registry));
        ASSERT_TRUE(tree->Tree()) << errors.ToString();
        input = &brain->AddComponent<Game::BotInput>();
        input->Inject(w.scene.GetContainer());
    }
    // Gives null while the variable is empty. The tree must declare LevelInfo, since the result of
    // the lookup is dereferenced unchecked.
    Game::LevelInfo* LevelVariable() const {
        return tree->Variable<Game::BotInput::SharedLevelInfo>("LevelInfo")->Value().Get();
    }

    BotWorld w;
    Game::LevelInfo* level = nullptr;
    Game::Car* car = nullptr;
    Engine::Entity* brain = nullptr;
    Engine::BehaviourTree* tree = nullptr;
    Game::BotInput* input = nullptr;
};

TEST_F(BotInputTest, TheTreeWaitsForSetup) {
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_EQ(LevelVariable(), nullptr);
}

TEST_F(BotInputTest, SetupGivesTheTreeTheLevelAndRunsItFromThatFrame) {
    input->Setup(true);
    EXPECT_TRUE(input->IsAggressive());
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_EQ(LevelVariable(), level);
    w.Frame();
    // One tick in all after Setup and one frame: the tree neither loses a frame nor ticks twice.
    EXPECT_EQ(tree->Tree()->TickCount(), 1);
    EXPECT_EQ(car->VerticalInput, 1.0f);
}

TEST_F(BotInputTest, StartingSetsTheLevelAgain) {
    input->Setup(false);
    // Clears what Setup stored, so the level seen after the frame can only come from the start of
    // the component.
    tree->SetVariable("LevelInfo", Game::BotInput::SharedLevelInfo(nullptr));
    w.Frame();  // BotInput.Start
    EXPECT_EQ(LevelVariable(), level);
    EXPECT_FALSE(input->IsAggressive());
}

}  // namespace
}  // namespace BotTest
