// The autopilot drives a player's car with the bot tree.
#include "BotWorld.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/Autopilot.h"
#include "game/bots/BotInput.h"
#include "game/cars/PlayerInput.h"

namespace BotTest {
namespace {

// Checks how Autopilot::Take hands a player's car to the bot tree. Take builds the bot input
// template under the car, switches the pointer input off and returns the BotInput, already set up
// as aggressive. If the template cannot be built, it logs an error and returns null.
TEST(Autopilot, TakesThePlayersCarAwayFromThePointerAndDrivesIt) {
    BotWorld w;
    Engine::ComponentRegistry components;
    Engine::RegisterBehaviourTreeTypes(components);
    Game::RegisterBotTypes(components);
    Engine::ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", components);
    w.scene.SetContent(&library);
    auto& root = w.scene.CreateEntity("Level");
    // The only spawn point lies straight ahead of the car, so full throttle is the expected
    // choice.
    w.scene.CreateEntity("P", &w.scene.CreateEntity("CarSpawnPoints", &root)).GetTransform().SetPosition({0, 0, 40});
    w.levels->SetLevel(root.AddComponent<Game::LevelInfo>());

    Game::Car& car = w.MakeCar("Player", {0, 0, 0});
    auto& pointer = w.scene.CreateEntity("PlayerInput", &car.GetEntity()).AddComponent<Game::PlayerInput>();
    w.game->StartGame();
    Game::BotInput* bot = Game::Autopilot::Take(car, library);
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(pointer.Enabled());
    EXPECT_TRUE(bot->IsAggressive());
    EXPECT_EQ(Game::Autopilot::Take(car, library), bot);  // once is enough
    // At 60 frames a second this is 1.5 s, half a second more than the wait.
    for (int i = 0; i < 90; ++i) w.Frame();  // a car at rest first waits a second to get free
    EXPECT_TRUE(bot->Tree()->IsRunning());
    EXPECT_EQ(car.VerticalInput, 1.0f);
}

// The component registry is left empty here, so the template names types that the library cannot
// create.
TEST(Autopilot, SaysWhatIsWrongWithABrokenTemplateAndLeavesTheCarAlone) {
    BotWorld w;
    Engine::ComponentRegistry components;
    Engine::ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", components);
    w.scene.SetContent(&library);
    Game::Car& car = w.MakeCar("Player", {0, 0, 0});
    EXPECT_EQ(Game::Autopilot::Take(car, library), nullptr);  // the registry knows no BotInput
    EXPECT_TRUE(w.log.Contains(Engine::LogLevel::Error, "bots/bot_input.json"));
    // No partly built input entity may stay under the car.
    EXPECT_EQ(car.GetEntity().ChildCount(), 0);
}

}  // namespace
}  // namespace BotTest
