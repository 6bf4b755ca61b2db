// The fillbox: goals per round, steps from kills during a match, the full
// box, persistence and damaged stored values, the bar and the onboarding rule.
#include "EconomyWorld.h"

#include "engine/log/LogCapture.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/economy/HorizontalFillbox.h"
#include "game/economy/OnboardingConditionChecker.h"
#include "game/economy/UIEffect.h"

#include <cmath>
#include <functional>

using namespace EconomyTest;
using Game::Fillbox;

namespace {

// Checks the fillbox through worlds built over one shared store, so that building a new world
// stands for restarting the game. Kills and direct calls change progress and rounds, the store
// carries both into the next world, and the tests read them back or count the events fired. The
// later fixture adds a bar with slider, label, dividers and effects on top of the same world.
// Values meant to be loaded must be in the store or content folder before the world is built.
class FillboxTest : public ::testing::Test {
protected:
    void SetUp() override { store = Engine::PrefsStore::OpenInMemory(); }
    // The old world is destroyed before the new one is built, so two never share the store at
    // once. References taken from an earlier call are dead afterwards.
    EconomyWorld& Start(std::vector<Fillbox::FillboxInfo> goals = {{0, 3}}) {
        world.reset();
        world = std::make_unique<EconomyWorld>(content, *store, std::move(goals));
        return *world;
    }
    // The subscription lives only as long as this call, so just the updates fired inside act are
    // counted.
    int Counted(const std::function<void()>& act) {
        int n = 0;
        auto sub = world->fillbox->ProgressUpdated.Subscribe([&] { ++n; });
        act();
        return n;
    }

    TempContent content;
    std::unique_ptr<Engine::PrefsStore> store;
    std::unique_ptr<EconomyWorld> world;
};

TEST_F(FillboxTest, TheGoalIsTheLastTableEntryWhoseLowerBorderTheRoundsReached) {
    const std::vector<Fillbox::FillboxInfo> table{{0, 3}, {2, 5}, {5, 8}};
    // The last border at or below the round count wins: rounds 2 to 4 have reached border 2 and
    // need 5 steps, round 5 reaches the next border and needs 8.
    const int expected[] = {3, 3, 5, 5, 5, 8, 8, 8};
    for (int rounds = 0; rounds < 8; ++rounds) {
        // The round count is written before Start because the box takes it from the store when the
        // world comes up.
        store->SetInt("fillbox_passed_rounds_prefs", rounds);
        EXPECT_EQ(Start(table).fillbox->FillTimesToComplete(), expected[rounds]) << "round " << rounds;
    }
    store->SetInt("fillbox_passed_rounds_prefs", 0);
    EXPECT_EQ(Start({}).fillbox->FillTimesToComplete(), 1) << "an empty table";
    EXPECT_EQ(Start({{3, 7}}).fillbox->FillTimesToComplete(), 1) << "no entry reached yet";
}

TEST_F(FillboxTest, KillsAndAssistsAddAStepOnlyWhileAMatchRuns) {
    EconomyWorld& w = Start({{0, 3}});
    w.kills->KilledByPlayer.Invoke();
    EXPECT_EQ(w.fillbox->Progress(), 0) << "in the menu";
    w.game->StartGame();
    w.kills->KilledByPlayer.Invoke();
    w.kills->KillAssist.Invoke();
    EXPECT_EQ(w.fillbox->Steps(), 2);
    EXPECT_FALSE(w.fillbox->IsFull());
    w.game->StopGame();
    w.kills->KilledByPlayer.Invoke();
    EXPECT_EQ(w.fillbox->Steps(), 2) << "after the match";
    // A new match goes on with the two steps already earned, so a single assist completes the goal
    // of three.
    w.game->StartGame();
    w.kills->KillAssist.Invoke();
    // Adding a third three times in floats could end just short of 1, and the box would then never
    // count as full at its last step.
    EXPECT_TRUE(w.fillbox->IsFull()) << "three thirds make exactly 1";
    EXPECT_EQ(w.fillbox->ProgressPretty(), 100);
}

TEST_F(FillboxTest, AnEmptyTableFillsTheBoxWithEveryKillAndAFullBoxStillReportsKills) {
    EconomyWorld& w = Start({});
    w.game->StartGame();
    // With no table the goal is 1, so one kill adds a whole 1 to the progress.
    EXPECT_EQ(Counted([&] { w.kills->KilledByPlayer.Invoke(); }), 1);
    EXPECT_TRUE(w.fillbox->IsFull());
    EXPECT_EQ(Counted([&] { w.kills->KilledByPlayer.Invoke(); }), 1) << "1 + 1 is clamped to 1, written again";
    EXPECT_EQ(store->GetFloat("fillbox_prefs"), 1);
    // Setting an unchanged value is silent, while UpdateProgress reports even when clamping leaves
    // the value at 1. Listeners therefore still hear of kills with a full box.
    EXPECT_EQ(Counted([&] { w.fillbox->SetProgress(1); }), 0) << "the value it already has";
    EXPECT_EQ(Counted([&] { w.fillbox->UpdateProgress(); }), 1);
}

TEST_F(FillboxTest, ReceivingTheRewardCountsTheRoundAndBothSurviveARestart) {
    EconomyWorld& w = Start({{0, 3}, {1, 5}});
    w.fillbox->SetProgress(1);
    int targets = 0;
    auto sub = w.fillbox->TargetProgressChanged.Subscribe([&] { ++targets; });
    // The count goes from 0 to 1 round, which reaches the second table entry and raises the goal
    // from 3 to 5. No skins exist here, so nothing is handed out and the box is not emptied by the
    // receiver.
    w.fillbox->ReceiveReward();
    EXPECT_EQ(targets, 1);
    EXPECT_EQ(w.fillbox->RoundsPassed(), 1);
    EXPECT_EQ(w.fillbox->FillTimesToComplete(), 5);
    EXPECT_TRUE(w.fillbox->IsFull()) << "the caller empties the box";
    w.fillbox->Reset();
    w.fillbox->UpdateProgress();
    // This destroys the world behind w. The new one must find one round and one step of five, 0.2,
    // in the store.
    EconomyWorld& again = Start({{0, 3}, {1, 5}});
    EXPECT_EQ(again.fillbox->RoundsPassed(), 1);
    EXPECT_EQ(again.fillbox->Steps(), 1);
    EXPECT_FLOAT_EQ(again.fillbox->Progress(), 0.2f);
}

TEST_F(FillboxTest, DamagedStoredValuesStartAtTheDefaultOrClampedWithOneWarningEach) {
    // Unreadable values fall back to 0, readable ones outside the range go to the nearest end:
    // -0.5 becomes 0 and 1e30 becomes 1, or MAX_ROUNDS for the rounds.
    struct Case {
        const char* name;
        const char* key;
        std::function<void(Engine::PrefsStore&)> store;
        float progress;
        int rounds;
    } cases[] = {
        {"text progress", "fillbox_prefs", [](auto& p) { p.SetString("fillbox_prefs", "half"); }, 0, 2},
        {"NaN progress", "fillbox_prefs", [](auto& p) { p.SetFloat("fillbox_prefs", std::nanf("")); }, 0, 2},
        {"negative progress", "fillbox_prefs", [](auto& p) { p.SetFloat("fillbox_prefs", -0.5f); }, 0, 2},
        {"huge progress", "fillbox_prefs", [](auto& p) { p.SetFloat("fillbox_prefs", 1e30f); }, 1, 2},
        {"text rounds", "fillbox_passed_rounds_prefs", [](auto& p) { p.SetString("fillbox_passed_rounds_prefs", "x"); }, 0.5f, 0},
        {"NaN rounds", "fillbox_passed_rounds_prefs", [](auto& p) { p.SetFloat("fillbox_passed_rounds_prefs", std::nanf("")); }, 0.5f, 0},
        {"negative rounds", "fillbox_passed_rounds_prefs", [](auto& p) { p.SetInt("fillbox_passed_rounds_prefs", -3); }, 0.5f, 0},
        {"huge rounds", "fillbox_passed_rounds_prefs", [](auto& p) { p.SetFloat("fillbox_passed_rounds_prefs", 1e30f); }, 0.5f,
         Fillbox::MAX_ROUNDS},
    };
    for (const auto& c : cases) {
        // Each case starts from the same sound values and then damages one key. The other fillbox
        // value, the currency and the saved level must come through unchanged, so a repair may not
        // wipe the store.
        store->DeleteAll();
        store->SetFloat("fillbox_prefs", 0.5f);
        store->SetInt("fillbox_passed_rounds_prefs", 2);
        store->SetFloat("Currency_Soft", 40);
        store->SetInt("saved_level_num", 7);
        c.store(*store);
        // The capture has to exist before Start, since the warning is logged while the world is
        // built.
        Engine::LogCapture log;
        EconomyWorld& w = Start();
        EXPECT_FLOAT_EQ(w.fillbox->Progress(), c.progress) << c.name;
        EXPECT_EQ(w.fillbox->RoundsPassed(), c.rounds) << c.name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, std::string("'") + c.key + "'")) << c.name;
        EXPECT_EQ(w.Soft().Amount(), 40) << c.name;
        EXPECT_EQ(store->GetInt("saved_level_num"), 7) << c.name;
        Engine::LogCapture again;
        // A second start over the same store stays quiet only if the first wrote the corrected
        // value back.
        Start();
        EXPECT_EQ(again.Count(Engine::LogLevel::Warning), 0) << c.name << ": repaired in the store";
    }
}

TEST_F(FillboxTest, OnboardingLastsUntilTheGivenRoundsArePassed) {
    for (int rounds : {0, 1, 2}) {
        store->SetInt("fillbox_passed_rounds_prefs", rounds);
        EconomyWorld& w = Start();
        auto& checker = w.scene.CreateEntity("Onboarding").AddComponent<Game::OnboardingConditionChecker>();
        // With its default setting the checker holds for round 0 alone and is false from the first
        // passed round on.
        EXPECT_EQ(checker.CheckCondition(), rounds < 1) << rounds;
    }
}

// An effect that counts what it is asked to do.
class CountingEffect final : public Game::UIEffect {
    WY_COMPONENT(CountingEffect)

public:
    void DoEffect() override { ++played; }
    // An instant reset adds 100 and an animated one 1, so a total from 1 to 99 proves that there
    // were resets and none was instant.
    void Reset(bool isInstant) override { resets += isInstant ? 100 : 1; }
    int played = 0, resets = 0;
};

// The bar as a screen would hold it, built in code.
class HorizontalFillboxTest : public FillboxTest {
protected:
    Game::HorizontalFillbox& Bar(int goalSteps) {
        EconomyWorld& w = Start({{0, goalSteps}});
        content.Write("divider.json", R"({"name": "Divider", "components": [{"type": "RectTransform"}]})");
        auto& root = w.scene.CreateEntity("Bar");
        // The root stays inactive while its parts are built, so the bar does not start before
        // Configure has given it its references. Activating it and advancing one frame then starts
        // it fully wired.
        root.SetActive(false);
        auto& sliderEntity = w.scene.CreateEntity("Slider", &root);
        sliderEntity.AddComponent<Engine::RectTransform>().SetSizeDelta({500, 40});
        slider = &sliderEntity.AddComponent<Engine::Slider>();
        holder = &w.scene.CreateEntity("Dividers", &root).AddComponent<Engine::RectTransform>();
        label = &w.scene.CreateEntity("Label", &root).AddComponent<Engine::Label>();
        blocker = &w.scene.CreateEntity("ComingSoon", &root);
        effect = &w.scene.CreateEntity("Shine", &root).AddComponent<CountingEffect>();
        auto& bar = root.AddComponent<Game::HorizontalFillbox>();
        bar.Configure(*slider, *holder, Engine::TemplateRef("divider.json", w.library.get()), *label, *blocker, {effect});
        root.SetActive(true);
        w.scene.Advance(1.0f / 60.0f);
        return bar;
    }
    // These point into the current world's scene and are valid until the next Start or Bar call.
    Engine::Slider* slider = nullptr;
    Engine::RectTransform* holder = nullptr;
    Engine::Label* label = nullptr;
    Engine::Entity* blocker = nullptr;
    CountingEffect* effect = nullptr;
};

TEST_F(HorizontalFillboxTest, AGoalOfFiveHasFourDividersAtItsFifths) {
    Game::HorizontalFillbox& bar = Bar(5);
    // The slider is 500 wide, so a goal of 5 puts a divider every 100. The two ends get none,
    // which leaves four.
    EXPECT_EQ(bar.DividerPositions(), (std::vector<float>{100, 200, 300, 400}));
    ASSERT_EQ(holder->GetEntity().Children().size(), 4u);
    EXPECT_EQ(holder->GetEntity().Children()[3]->GetComponent<Engine::RectTransform>()->AnchoredPosition(),
              (Engine::Vec2{400, 0}));
    EXPECT_EQ(slider->Max(), 5);
}

TEST_F(HorizontalFillboxTest, TheLabelAndBarFollowTheStepsAndTheFullBoxPlaysItsEffects) {
    // Skins are written before Bar, because Bar builds the world that loads the catalogue. The
    // locked racer is what keeps the blocker hidden and lets the effects play.
    content.Skin("a.json", "jeep", 1, "starter", true);
    content.Skin("b.json", "racer", 2, "fast", false);
    Bar(4);
    EconomyWorld& w = *world;
    w.fillbox->UpdateProgress();
    w.fillbox->UpdateProgress();
    // More than a second passes before the label and slider are read, so a gradual move to the new
    // step has time to end.
    w.scene.Advance(1.1f);
    EXPECT_EQ(label->Text(), "2/4");
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_FALSE(blocker->ActiveSelf()) << "a skin is left to unlock";
    EXPECT_EQ(effect->played, 0);
    w.fillbox->SetProgress(1);
    EXPECT_EQ(effect->played, 1);
    w.fillbox->Reset();
    EXPECT_GE(effect->resets, 1);
    EXPECT_LT(effect->resets, 100) << "reset animated, not at once";
}

TEST_F(HorizontalFillboxTest, WithEverySkinOwnedTheBlockerShowsAndTheFullBoxPlaysNothing) {
    // The one skin is owned, so a full box has nothing left to give: the blocker shows and the
    // effects stay still.
    content.Skin("a.json", "jeep", 1, "starter", true);
    Bar(2);
    world->fillbox->SetProgress(1);
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_EQ(effect->played, 0);
}

}  // namespace
