// The target marker's choice of the nearest car in its cone, and the
// activation button's one press per item, cooldowns and preview.
#include "tests/game/items/ItemWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/items/UIActivationButton.h"
#include "game/items/VisualAimSetter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ItemTest;

namespace {

// A spot on a circle round the origin, at the 0.5 height test cars stand at by default. Zero
// degrees lies along +Z and positive angles turn towards +X, so Ahead(20, 90) is (20, 0.5, 0) and
// Ahead(20, 180) is (0, 0.5, -20).
Vec3 Ahead(float distance, float degrees) {
    const float a = degrees * Engine::Math::DEG2RAD;
    return {distance * std::sin(a), 0.5f, distance * std::cos(a)};
}

TEST(VisualAimSetter, MarksTheNearestCarInItsCone) {
    // Near stands at 30 units and Far at 50, straight ahead. At 40 degrees aside Near wins by
    // distance; at 50 degrees it loses although it is still closer, so the edge of the cone lies
    // between the two angles.
    struct Case {
        float sideAngle;  // of the nearer bot
        const char* expected;
    } cases[] = {{40, "Near"}, {50, "Far"}};
    for (const auto& c : cases) {
        ItemWorld world;
        Game::Car& player = world.MakeCar({.name = "Player", .player = true});
        world.MakeCar({.name = "Far", .position = Ahead(50, 0)});
        world.MakeCar({.name = "Near", .position = Ahead(30, c.sideAngle)});
        auto& aim = world.scene.CreateEntity("Aim", &player.GetEntity()).AddComponent<Game::VisualAimSetter>();
        world.Run(0.1f);
        ASSERT_NE(aim.Target(), nullptr);
        EXPECT_EQ(aim.Target()->Name(), c.expected);
    }
}

TEST(VisualAimSetter, MarksACarWithinSeventyUnitsAndUnmarksItWhenItLeaves) {
    ItemWorld world;
    Game::Car& player = world.MakeCar({.name = "Player", .player = true});
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(20, 0)});
    std::vector<bool> marks;  // every SetTarget (true) and UnsetTarget (false) the bot is given
    // The handler writes into marks by reference. The vector is declared first, so it outlives the
    // subscription at the end of the test.
    auto sub = bot.Targeted.Subscribe([&](bool on) { marks.push_back(on); });
    auto& aim = world.scene.CreateEntity("Aim", &player.GetEntity()).AddComponent<Game::VisualAimSetter>();
    // Reads the latest event alone; with no event since the last clear the bot counts as unmarked.
    auto marked = [&] { return !marks.empty() && marks.back(); };
    struct Step {
        const char* what;
        Vec3 at;
        bool marked;
    } steps[] = {
        {"ahead at 20", Ahead(20, 0), true},
        {"out of the cone", Ahead(20, 90), false},
        {"back in the cone", Ahead(20, 10), true},
        {"ahead at 71", Ahead(71, 0), false},
        {"ahead at 69", Ahead(69, 0), true},
        {"behind", Ahead(20, 180), false},
    };
    // The steps share one bot and one aim, so their order matters: after the first, every step
    // that expects a mark follows one where the mark was lost.
    for (const Step& s : steps) {
        bot.GetTransform().SetPosition(s.at);
        // Clearing here makes each step judge its own events. Without it, a mark from the step
        // before could pass for a new one.
        marks.clear();
        world.Run(0.1f);
        EXPECT_EQ(marked(), s.marked) << s.what;
        if (!s.marked) {
            // Unmarked again in every frame while nothing is found, never marked meanwhile.
            EXPECT_GE(marks.size(), 5u) << s.what;
            EXPECT_TRUE(std::none_of(marks.begin(), marks.end(), [](bool on) { return on; })) << s.what;
        }
    }
    // The last step ended unmarked, yet Target() still names the bot. A non-null target is
    // therefore no proof that a car is marked at the moment.
    EXPECT_EQ(aim.Target(), &bot.GetEntity()) << "the last one marked is kept";
}

TEST(VisualAimSetter, ABotsCarMarksNothing) {
    ItemWorld world;
    Game::Car& carrier = world.MakeCar({.name = "Carrier"});
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = Ahead(20, 0)});
    int marks = 0;
    // Counts marks and ignores unmarks, so events with false do not disturb the zero expected
    // below.
    auto sub = bot.Targeted.Subscribe([&](bool on) { marks += on ? 1 : 0; });
    auto& aim = world.scene.CreateEntity("Aim", &carrier.GetEntity()).AddComponent<Game::VisualAimSetter>();
    world.Run(0.1f);
    // The search works for a bot's car as well: the target is found, and it is the marking that is
    // held back. Checking both keeps the zero from passing just because nothing was in the cone.
    EXPECT_EQ(aim.Target(), &bot.GetEntity());
    EXPECT_EQ(marks, 0);
}

// Drives the button through the holder it follows: Give puts items into the player's holder,
// OnClick presses, and the results are read from the button, the preview's alpha and the world's
// event lists.
class ButtonTest : public ::testing::Test {
protected:
    ItemWorld world;
    Game::UIActivationButton* button = nullptr;
    Engine::CanvasGroup* preview = nullptr;
    Game::Car* player = nullptr;

    void SetUp() override {
        // The button as HUD content has it: a view, the cooldown picture and the preview panel.
        auto tpl = world.Tpl("test/button.json",
                             {{"name", "ActivationButton"},
                              {"components", {{{"type", "UIView"}}, {{"type", "UIImage"}}, {{"type", "UIActivationButton"}, {"_cooldownIcon", "Cooldown"},
                                                                     {"_nextAbilityPreview", "Preview"}}}},
                              {"children",
                               {{{"name", "Cooldown"}, {"components", {{{"type", "UIImage"}}}}},
                                {{"name", "Preview"}, {"components", {{{"type", "CanvasGroup"}}}}}}}});
        Engine::Entity* b = world.Spawn(*tpl);
        button = b->GetComponent<Game::UIActivationButton>();
        // The child is looked up by name and used unchecked, so the name here and in the template
        // above must stay the same.
        preview = b->FindChild("Preview")->GetComponent<Engine::CanvasGroup>();
        world.scene.GetContainer().Bind(*button);
        player = &world.MakeCar({.name = "Player", .player = true});
        world.Frame();
        button->Follow(&ItemWorld::Holder(*player));
    }
    // The same call serves both places in the holder: with nothing held the item is installed, and
    // while one is held the next waits and feeds the preview.
    void Give(const char* path) {
        Engine::ContentErrors errors;
        ItemWorld::Holder(*player).Attach(world.content.LoadTemplate(path, errors));
    }
};

TEST_F(ButtonTest, OnePressPerInstalledItemAndNothingWithoutOne) {
    // Pressed while the holder is still empty, which must fire nothing.
    button->OnClick();
    EXPECT_TRUE(world.activated.empty());
    Give("items/boost.json");
    EXPECT_TRUE(button->View()->IsShownOrShowing());
    EXPECT_TRUE(button->LooksReady()) << "a ready item: the bright panel, no shade over it";
    button->OnClick();
    EXPECT_FALSE(button->LooksReady()) << "fired: dark, under its emptying shade";
    // The second press comes while the boost is in use. The two checks below must still find one
    // activation and one sound.
    button->OnClick();
    EXPECT_EQ(world.activated, std::vector<std::string>{"Boost"});
    EXPECT_EQ(world.SoundCount("BonusUse"), 1);
    // Four seconds outlast the boost's three, so the heal is installed at once instead of waiting
    // behind it.
    world.Run(4.0f);
    Give("items/heal.json");
    EXPECT_TRUE(button->LooksReady()) << "the next item is ready again";
}

TEST_F(ButtonTest, CooldownLastsTheItemsDurationOrHalfASecondWithoutOne) {
    struct Case {
        const char* path;
        float seconds;
    } cases[] = {{"items/boost.json", 3}, {"items/bomb.json", 0.5f}, {"items/heal.json", 5}};
    for (const auto& c : cases) {
        world.Run(1.5f);  // the previous item is gone
        Give(c.path);
        button->OnClick();
        EXPECT_FLOAT_EQ(button->CooldownFill(), 1) << c.path;
        // The duration is run in two halves, the second with 0.05 s to spare. For the boost that
        // is 1.5 s, where the fill must be partly gone, then 1.55 s, by which it must be zero.
        world.Run(c.seconds * 0.5f);
        EXPECT_GT(button->CooldownFill(), 0.05f) << c.path;  // emptying, on the default curve
        EXPECT_LT(button->CooldownFill(), 0.95f) << c.path;
        world.Run(c.seconds * 0.5f + 0.05f);
        EXPECT_FLOAT_EQ(button->CooldownFill(), 0) << c.path;
    }
}

TEST_F(ButtonTest, PreviewShowsTheWaitingItemAndGoesWhenItIsInstalled) {
    Give("items/boost.json");
    // Long enough for a fade to settle. The installed item alone must leave the preview invisible.
    world.Run(0.6f);
    EXPECT_FLOAT_EQ(preview->Alpha(), 0);
    Give("items/shield.json");
    world.Run(0.6f);
    EXPECT_FLOAT_EQ(preview->Alpha(), 1);
    button->OnClick();
    world.Run(3.1f);  // the boost completes: the view stays for the shield
    EXPECT_TRUE(button->View()->IsShownOrShowing());
    world.Run(1.2f);  // shield installed, preview faded out
    EXPECT_EQ(ItemWorld::Holder(*player).CurrentItemType(), "Shield");
    EXPECT_FLOAT_EQ(preview->Alpha(), 0);
    button->OnClick();
    // The shield runs out in this time with nothing waiting behind it, so now the view hides,
    // unlike after the boost.
    world.Run(7.1f);
    EXPECT_FALSE(button->View()->IsShownOrShowing());
}

}  // namespace
