// The bot tree and the bot input template of the content folder.
#include "BotWorld.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotInput.h"

namespace BotTest {
namespace {

// Checks the bot files in the content folder themselves, without playing a match. SetUp registers
// the component types and the tree file kind with a library over the real folder. The tests then
// check the whole bots folder for errors, look up the variables that code reaches by name, and
// build the input template under a car to see that its tree waits for Setup.
class BotContent : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterBehaviourTreeTypes(components);
        Game::RegisterBotTypes(components);
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", components);
        Engine::TreeLoader::RegisterFileKind(*library, w.registry);
    }
    BotWorld w;
    Engine::ComponentRegistry components;
    std::unique_ptr<Engine::ContentLibrary> library;
};

TEST_F(BotContent, TheBotTreeAndTemplateCheckClean) {
    Engine::ContentErrors errors = library->CheckFolder("bots");
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
}

TEST_F(BotContent, TheBotTreeHoldsTheLevelAndTargetVariables) {
    Engine::ContentErrors errors;
    auto tree = Engine::TreeLoader::Load(*library, "bots/bot_tree.json", w.registry, errors);
    ASSERT_TRUE(tree) << errors.ToString();
    // The lookup is by name and type, so renaming the variable in the tree file or changing its
    // type makes this fail.
    EXPECT_NE(tree->Variable<Game::BotInput::SharedLevelInfo>("LevelInfo"), nullptr);
    EXPECT_NE(tree->Variable<Engine::SharedVariable<Vec3>>("Target"), nullptr);
}

TEST_F(BotContent, TheBotInputTemplateDoesNotStartItsTreeBeforeSetup) {
    w.scene.SetContent(library.get());
    Game::Car& car = w.MakeCar("Bot", {0, 0, 0});
    Engine::ContentErrors errors;
    auto tpl = library->LoadTemplate("bots/bot_input.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    Engine::Entity* input = library->Instantiate(*tpl, w.scene, &car.GetEntity(), errors);
    ASSERT_TRUE(input) << errors.ToString();
    auto* tree = input->GetComponent<Engine::BehaviourTree>();
    // Both the component and its loaded tree must be there, or the check that it is not running
    // would prove nothing.
    ASSERT_TRUE(tree && tree->Tree());
    EXPECT_FALSE(tree->IsRunning());
    input->GetComponent<Game::BotInput>()->Setup(true);
    EXPECT_TRUE(tree->IsRunning());
}

}  // namespace
}  // namespace BotTest
