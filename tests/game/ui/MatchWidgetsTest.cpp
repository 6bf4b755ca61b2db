// The HUD's widgets against their models: the kill pop-up, the box's
// percentage, the coin counter and bar, the level and zombie labels, and the
// divided bar the screens reuse.
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIView.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/ProgressHandler.h"
#include "game/ui/GameUiTypes.h"
#include "game/ui/UICurrencySliderUpdater.h"
#include "game/ui/UICurrencyUpdater.h"
#include "game/ui/UIDividedSlider.h"
#include "game/ui/UIFillbox.h"
#include "game/ui/UIKillPopup.h"
#include "game/ui/UILevel.h"
#include "game/ui/UIMatchProgress.h"
#include "game/ui/UITutorAndRun.h"
#include "tests/game/economy/EconomyWorld.h"
#include "tests/game/zombies/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using EconomyTest::EconomyWorld;
using ZombieTest::SetSetting;

namespace {

// Drives single HUD components in a test world with an in-memory store and a clock that moves only
// when a test runs it. A test builds an inactive element, adds components, writes their settings
// by name and then wakes it, which injects services and ticks one frame. After that it changes a
// model, such as the kill events, the box, the currency or the level, and reads back text, values,
// alpha or scale. Some checks come straight after the change with no tick between, which pins down
// what must happen at once and what may take time.
constexpr float FRAME = 1.0f / 100.0f;

class MatchWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        store = Engine::PrefsStore::OpenInMemory();
        // Both templates are written before the world is built on this content, so the tests can
        // refer to them by path.
        content.Write("trail.json", R"({"name": "Trail", "components": [{"type": "RectTransform"}, {"type": "UITrailEffect"}]})");
        content.Write("divider.json", R"({"name": "Divider", "components": [{"type": "RectTransform"}]})");
        w = std::make_unique<EconomyWorld>(content, *store);
        // The types go into this world's own registry, so a test that replaces the world has to
        // register them again.
        Game::RegisterGameUiTypes(w->registry);
    }
    /// An inactive element with a rectangle, to give components and settings before it wakes.
    Engine::Entity& Element(const std::string& name, Engine::Entity* parent = nullptr) {
        auto& e = w->scene.CreateEntity(name, parent);
        e.SetActive(false);
        e.AddComponent<Engine::RectTransform>().SetSizeDelta({500, 40});
        return e;
    }
    Engine::Label& LabelOn(const std::string& name) {
        auto& e = w->scene.CreateEntity(name);
        e.AddComponent<Engine::RectTransform>();
        return e.AddComponent<Engine::Label>();
    }
    /// Injects and wakes an element, and lets it start.
    void Wake(Engine::Entity& e) {
        // Services are injected while the element is still inactive, so its components have them
        // when they wake. Only the element's own components are covered, not those of its
        // children.
        for (auto& c : e.Components()) c->Inject(w->scene.GetContainer());
        e.SetActive(true);
        Run(FRAME);
    }
    void Run(float seconds) {
        // The small slack absorbs float rounding. Run(0.1f) should be ten ticks, but ten sums of
        // 0.01f may land just under 0.1 and would then add an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) w->scene.Tick(FRAME);
    }
    Engine::TemplateRef Template(const std::string& path) { return Engine::TemplateRef(path, w->library.get()); }

    // Members are destroyed in reverse order, so the world goes before the store and the content
    // it was built on.
    EconomyTest::TempContent content;
    std::unique_ptr<Engine::PrefsStore> store;
    std::unique_ptr<EconomyWorld> w;
};

TEST_F(MatchWidgets, AKillPopUpPopsForItsOwnKindSendsItsStarAndStartsAgainOnTheNext) {
    struct Case {
        bool forKill, assist, pops;
    };
    // All four pairings of pop-up kind and event kind. The two flags have opposite senses, so the
    // pop-up is expected exactly where they differ: a kill pop-up with no assist, or an assist
    // pop-up with one.
    for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, true}, Case{false, false, false}}) {
        auto& counter = Element("Counter");
        counter.SetActive(true);
        auto& e = Element("Popup");
        auto& spawn = Element("Spawn", &e);
        spawn.SetActive(true);
        auto& group = e.AddComponent<Engine::CanvasGroup>();
        auto& popup = e.AddComponent<Game::UIKillPopup>();
        SetSetting(popup, "_isPoppingForKill", c.forKill);
        SetSetting(popup, "_showDuration", 0.2f);
        SetSetting(popup, "_hideDelay", 0.5f);
        SetSetting(popup, "_effectTemplate", Template("trail.json"));
        SetSetting(popup, "_effectSpawnPoint", Engine::Ref<Engine::RectTransform>(spawn.GetComponent<Engine::RectTransform>()));
        SetSetting(popup, "_effectTargetPoint", Engine::Ref<Engine::RectTransform>(counter.GetComponent<Engine::RectTransform>()));
        Wake(e);
        EXPECT_EQ(group.Alpha(), 0) << "hidden from the start";
        int popped = 0;
        auto sub = popup.Popped.Subscribe([&] { ++popped; });
        (c.assist ? w->kills->KillAssist : w->kills->KilledByPlayer).Invoke();
        // Halfway through the 0.2 s show, so the alpha is on its way up and the star has not been
        // made yet.
        Run(0.1f);
        EXPECT_EQ(popped, c.pops ? 1 : 0) << c.forKill << c.assist;
        EXPECT_EQ(group.Alpha() > 0.2f, c.pops) << "fading in";
        EXPECT_TRUE(spawn.Children().empty()) << "the star leaves once the pop-up is in";
        // Now 0.25 s in: past the 0.2 s show and still inside the 0.5 s delay, when the pop-up is
        // fully visible and its star exists.
        Run(0.15f);
        EXPECT_EQ(spawn.Children().size(), c.pops ? 1u : 0u) << c.forKill << c.assist;
        if (c.pops) {
            EXPECT_FLOAT_EQ(group.Alpha(), 1);
            // A new one mid-sequence starts again from a hidden pop-up, the old star gone.
            (c.assist ? w->kills->KillAssist : w->kills->KilledByPlayer).Invoke();
            // Read with no tick after the second event, so the restart has to hide the pop-up
            // immediately.
            EXPECT_EQ(group.Alpha(), 0);
            Run(FRAME);
            EXPECT_TRUE(spawn.Children().empty());
            // Show, delay, an equal 0.2 s for the fade-out, and a little slack: 0.95 s from the
            // restart.
            Run(0.2f + 0.5f + 0.2f + 0.05f);
            EXPECT_EQ(group.Alpha(), 0) << "faded out after the delay";
        }
        // The world is shared by the four cases. A pop-up left behind would still be there when
        // the next case raises the same kill events.
        w->scene.Destroy(e);
        w->scene.Destroy(counter);
        Run(FRAME);
    }
}

TEST_F(MatchWidgets, TheBoxWidgetCountsToThePercentageAndOpensAFullBox) {
    // The two halves fix the rounding as half to even: 37.5 becomes 38, but 12.5 becomes 12.
    for (auto [share, text] : {std::pair{0.375f, "38%"}, {0.125f, "12%"}, {1.0f, "100%"}, {0.0f, "0%"}})
        EXPECT_EQ(Game::UIFillbox::Percent(share), text) << share;

    auto& e = Element("Box");
    auto& open = Element("Open", &e);
    open.AddComponent<Engine::UIView>();
    // Active in itself but under an inactive parent, so it comes alive together with the box.
    open.SetActive(true);
    auto& widget = e.AddComponent<Game::UIFillbox>();
    Engine::Label& text = LabelOn("Percent");
    SetSetting(widget, "_text", Engine::Ref<Engine::Label>(&text));
    SetSetting(widget, "_openRewardButton", Engine::Ref<Engine::UIView>(open.GetComponent<Engine::UIView>()));
    Wake(e);
    EXPECT_EQ(text.PlainText(), "0%");
    EXPECT_TRUE(open.GetComponent<Engine::UIView>()->IsHidden()) << "no open button while the box is not full";

    w->fillbox->UpdateProgress();  // a goal of 3
    Run(0.5f);
    // atoi stops at the percent sign, so "17%" reads as 17.
    const int midway = std::atoi(text.PlainText().c_str());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 33) << "counting up";
    Run(0.6f);
    // One step of three is a third, shown as 33. The count has had 1.1 s by now, against the 0.5 s
    // of the midway check.
    EXPECT_EQ(text.PlainText(), "33%");
    w->fillbox->UpdateProgress();
    // Two more steps make three of three, which is a full box.
    w->fillbox->UpdateProgress();
    Run(1.1f);
    EXPECT_EQ(text.PlainText(), "100%");
    EXPECT_TRUE(open.GetComponent<Engine::UIView>()->IsShownOrShowing()) << "a full box offers to open";

    // Using the full box closes the round. The counters and the button are read without a tick, so
    // all three must change inside the click.
    widget.OnUseClick();
    EXPECT_EQ(w->fillbox->RoundsPassed(), 1);
    EXPECT_EQ(w->fillbox->Progress(), 0);
    EXPECT_TRUE(open.GetComponent<Engine::UIView>()->IsHidden());
}

TEST_F(MatchWidgets, TheCoinCounterCountsAndASecondChangeFinishesTheFirstCountAtOnce) {
    auto& e = Element("Coins");
    auto& counter = e.AddComponent<Game::UICurrencyUpdater>();
    Engine::Label& amount = LabelOn("Amount");
    SetSetting(counter, "_currencyText", Engine::Ref<Engine::Label>(&amount));
    // The amount is set before the counter wakes, so the label must start at 20 instead of
    // counting up to it.
    w->Soft().Set(20);
    Wake(e);
    EXPECT_EQ(amount.PlainText(), "20") << "shown at once at the start";

    w->Soft().Earn(100);
    Run(0.1f + 0.25f);  // punched, then halfway through the 0.5 s count
    const int midway = std::atoi(amount.PlainText().c_str());
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 120);
    EXPECT_GT(amount.GetTransform().LocalScale().x, 1.01f) << "punched while counting";
    // The amount is now 20 + 100 + 50 = 170, but the label must first jump to 120, where the
    // interrupted count was heading, and go on from there.
    w->Soft().Earn(50);  // within 0.7 s of the first
    EXPECT_EQ(amount.PlainText(), "120") << "the first count completes at once";
    // Again 0.1 s of punch and half of the count, so the number lies strictly between 120 and 170.
    Run(0.35f);
    const int second = std::atoi(amount.PlainText().c_str());
    EXPECT_GT(second, 120) << "counting again from the number shown";
    EXPECT_LT(second, 170);
    Run(0.5f);
    EXPECT_EQ(amount.PlainText(), "170");
    EXPECT_NEAR(amount.GetTransform().LocalScale().x, 1, 1e-4f) << "back to its size";
}

TEST_F(MatchWidgets, TheCoinBarFollowsTheAmountAndPunchesOnlyWhenItGrows) {
    auto& e = Element("CoinBar");
    auto& sliderEntity = Element("Slider", &e);
    auto& slider = sliderEntity.AddComponent<Engine::Slider>();
    // Leaves room for every amount used below, 100, 150 and 120, so no value is clamped by the
    // slider.
    slider.SetMax(1000);
    sliderEntity.SetActive(true);
    e.AddComponent<Game::UICurrencySliderUpdater>();
    SetSetting(*e.GetComponent<Game::UICurrencySliderUpdater>(), "_currencyName", Velmor::Currency::CurrencyType{"Soft"});
    w->Soft().Set(100);
    Wake(e);
    EXPECT_FLOAT_EQ(slider.Value(), 100);
    struct Step {
        float change;
        bool punches;
    };
    // The steps build on each other: 100 grows to 150, then falls to 120.
    for (Step s : {Step{50, true}, Step{-30, false}}) {
        w->Soft().Set(w->Soft().Amount() + s.change);
        // The bar is compared before any tick, so it must follow the amount at once. Only the
        // punch takes time.
        EXPECT_FLOAT_EQ(slider.Value(), w->Soft().Amount());
        // A punch is near its height after 0.2 s and must be over 0.4 s later. The falling step
        // checks that the scale stays put.
        Run(0.2f);
        EXPECT_EQ(e.GetTransform().LocalScale().x > 1.1f, s.punches) << s.change;
        Run(0.4f);
        EXPECT_NEAR(e.GetTransform().LocalScale().x, 1, 1e-4f) << s.change;
    }
}

TEST_F(MatchWidgets, TheLevelAndZombieLabelsFollowTheLevelSystemAndTheProgress) {
    // A world whose match services have the level system and the progress too.
    Game::LevelSystem* levelSystem = nullptr;
    Game::ProgressHandler* progressHandler = nullptr;
    // The old world is torn down first. Assigning the new one directly would build it on the same
    // content and store while the old one was still alive.
    w.reset();
    w = std::make_unique<EconomyWorld>(content, *store, std::vector<Game::Fillbox::FillboxInfo>{{0, 3}}, "",
                                       [&](Engine::Entity& services) {
                                           // The pointers are filled while the world is being
                                           // constructed, so they may be dereferenced only after
                                           // make_unique returns.
                                           levelSystem = &services.AddComponent<Game::LevelSystem>();
                                           progressHandler = &services.AddComponent<Game::ProgressHandler>();
                                       });
    Game::RegisterGameUiTypes(w->registry);
    Game::LevelSystem& levels = *levelSystem;
    Game::ProgressHandler& progress = *progressHandler;

    auto& levelEntity = Element("Level");
    Engine::Label& levelText = levelEntity.AddComponent<Engine::Label>();
    levelEntity.AddComponent<Game::UILevel>();
    Wake(levelEntity);
    EXPECT_EQ(levelText.PlainText(), "Level: 1");
    // The label shows the number plus one: 0 reads "Level: 1" and 3 reads "Level: 4".
    levels.PlayFrom(3);
    auto level = std::make_shared<Game::Level>();
    levels.LevelLoaded.Invoke(*level);
    EXPECT_EQ(levelText.PlainText(), "Level: 4");

    // A HUD that woke with the scene but first starts when the match shows it
    // keeps the number of the level being played, not the one the start saved.
    auto& late = Element("LateLevel");
    Engine::Label& lateText = late.AddComponent<Engine::Label>();
    late.AddComponent<Game::UILevel>();
    // Injected by hand and not through Wake, which would run a frame and so let the label start
    // too early for this case.
    for (auto& c : late.Components()) c->Inject(w->scene.GetContainer());
    late.SetActive(true);
    late.SetActive(false);  // hidden again before its first frame
    levels.LevelLoaded.Invoke(*level);
    // The saved number moves on to 4 before the label's first frame. Reading it then would give
    // "Level: 5", so the label must have kept the number from the load event.
    levels.IncreaseLevelNum();
    Wake(late);
    EXPECT_EQ(lateText.PlainText(), "Level: 4");

    auto& panel = Element("Progress");
    auto& barEntity = Element("Bar", &panel);
    barEntity.SetActive(true);
    auto& bar = barEntity.AddComponent<Engine::ProgressBar>();
    Engine::Label& zombies = LabelOn("Zombies");
    auto& widget = panel.AddComponent<Game::UIMatchProgress>();
    SetSetting(widget, "_bar", Engine::Ref<Engine::ProgressBar>(&bar));
    SetSetting(widget, "_label", Engine::Ref<Engine::Label>(&zombies));
    Wake(panel);
    EXPECT_EQ(zombies.PlainText(), "SMASHED 0/0");
    progress.SetupLevel(40);
    progress.SetAmount(12);
    EXPECT_EQ(zombies.PlainText(), "SMASHED 12/40");
    // 12 of 40 is 0.3.
    EXPECT_FLOAT_EQ(bar.Value(), 0.3f);
    // Setting up a level also clears the count, so the 12 from the match before must not carry
    // over.
    progress.SetupLevel(55);  // the next start
    EXPECT_EQ(zombies.PlainText(), "SMASHED 0/55");
    EXPECT_FLOAT_EQ(bar.Value(), 0);
}

TEST_F(MatchWidgets, TheDividedBarCutsItsWidthIntoEqualStepsAndFillsInSteps) {
    auto& e = Element("Bar");
    auto& holder = Element("Dividers", &e);
    holder.SetActive(true);
    auto& slider = e.AddComponent<Engine::Slider>();
    auto& bar = e.AddComponent<Game::UIDividedSlider>();
    SetSetting(bar, "_dividerHolder", Engine::Ref<Engine::RectTransform>(holder.GetComponent<Engine::RectTransform>()));
    SetSetting(bar, "_dividerTemplate", Template("divider.json"));
    Wake(e);  // 500 px wide, 5 steps by default
    struct Case {
        int max;
        std::vector<float> at;  // px
    };
    // A bar of n steps needs n - 1 dividers, spaced 500 / n px apart: four steps give 125, 250 and
    // 375. One step or none needs no divider.
    for (const Case& c : {Case{5, {100, 200, 300, 400}}, Case{1, {}}, Case{4, {125, 250, 375}}, Case{0, {}}}) {
        // The first case leaves the maximum alone, so it checks the dividers made at the start
        // with the default of 5.
        if (c.max != 5) bar.SetMax(c.max);
        Run(FRAME);  // the old dividers go at the end of the frame
        EXPECT_EQ(bar.DividerPositions(), c.at) << c.max;
        std::vector<float> placed;
        for (Engine::Entity* d : holder.Children()) placed.push_back(d->GetComponent<Engine::RectTransform>()->AnchoredPosition().x);
        // The reported positions and the dividers really placed are checked separately, so neither
        // can drift from the other.
        EXPECT_EQ(placed, c.at) << c.max;
        // The slider's maximum never drops below 1, even for a bar of 0 steps.
        EXPECT_FLOAT_EQ(slider.Max(), static_cast<float>(std::max(1, c.max))) << c.max;
    }
    bar.SetMax(4);
    bar.SetNormalizedProgress(0.5f, false);
    // Half of 4 steps.
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    bar.SetNormalizedProgress(1.5f, false);
    EXPECT_FLOAT_EQ(slider.Value(), 4) << "a share above the whole is the full bar";
    // A smooth fill from 4 down to 1: halfway is 2.5, reached after 0.25 s, and the value must be
    // exact after 0.55 s.
    bar.SetRawProgress(1, true);
    Run(0.25f);
    EXPECT_NEAR(slider.Value(), 2.5f, 0.1f) << "halfway through the smooth fill";
    Run(0.3f);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
}

TEST_F(MatchWidgets, TheSteeringHintShowsAtEveryStartAndGoesAtTheFirstHold) {
    Engine::Input input;
    // Bound before the hint is woken, because Wake is where its components get their services.
    w->scene.GetContainer().Bind(input);
    auto& e = Element("Hint");
    auto& view = e.AddComponent<Engine::UIView>();
    view.SetKeepAliveWhenHidden(true);
    SetSetting(view, "_startHidden", true);
    e.AddComponent<Game::UITutorAndRun>();
    Wake(e);
    EXPECT_TRUE(view.IsHidden());
    // The second match proves that the hint comes back after it has been dismissed once.
    for (int match = 0; match < 2; ++match) {
        w->game->StartGame();
        Run(1);
        EXPECT_TRUE(view.IsVisible()) << match;
        input.Push({Engine::InputEvent::Type::PointerDown, {100, 100}});
        // BeginFrame sits between the push and the tick, so the tick sees the pointer as held.
        input.BeginFrame();
        Run(FRAME);
        EXPECT_FALSE(view.IsShownOrShowing()) << "held: the hint goes, match " << match;
        // The release is passed on before the next start, so the second match begins with nothing
        // held.
        input.Push({Engine::InputEvent::Type::PointerUp, {100, 100}});
        input.BeginFrame();
        w->game->StopGame();
        Run(1);
    }
}

}  // namespace
