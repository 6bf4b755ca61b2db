// The won level's screens in the real game, headless: a match is started by
// a script, then the test wins it and walks the screens as a player does
// (taps by name), with the game's own content, ads and economy.
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameApp.h"
#include "game/economy/ChestReward.h"
#include "game/economy/Fillbox.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/InterstitialController.h"
#include "game/flow/LevelSystem.h"
#include "game/services/Advertisement.h"
#include "game/services/StandInAdNetwork.h"
#include "game/skins/CarSkin.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBestRewardFX.h"
#include "game/ui/UIChestElement.h"
#include "game/ui/UIChestsView.h"
#include "game/ui/UICircleTimer.h"
#include "game/ui/UILevelCompleted.h"
#include "game/ui/UIRateUs.h"
#include "libs/audio/AudioManager.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/skinsystem/SkinSystem.h"
#include "tests/common/HeadlessGameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using SkinPtr = std::shared_ptr<Velmor::SkinSystem::Skin>;

// Fixture for the tests below. Launch, or a helper that calls it, has to come first in a test: it
// fills the pointers, which are null until then. After that a test moves time itself with Advance,
// acts through StartLevel, Win and taps by name, and checks two things: what the screens show, and
// what the subscriptions have recorded.
class WonLevel : public WyTest::HeadlessGameTest {
protected:
    // The app is destroyed here, while the fixture's vectors still exist. The subscribed callbacks
    // write into those vectors, so an event raised during shutdown still has somewhere to go. Left
    // to the member destructors, the app, being declared first, would be destroyed last, after the
    // vectors.
    void TearDown() override { app.reset(); }

    /// The real game up to a running match of its first level (the privacy notice accepted).
    void Launch() {
        // The script's own clock stops at 2.3, shortly after the start event at 2.0, so Run
        // returns with a match just begun. From there on time passes only when a test calls
        // Advance. The fixed seed is meant to give each run the same start.
        app = std::make_unique<Game::GameApp>(Options(R"({"seed": 5, "end_at": 2.3, "steps": [
            {"at": 1.5, "click": "PrivacyAcceptButton"}, {"at": 2.0, "send": "start-clicked"}]})"));
        // The ASSERT_ macros need a function that returns void, which is why the helpers that
        // check their own steps return nothing and hand over their results through the members.
        ASSERT_EQ(app->Run(), 0);
        scene = app->GetScene();
        ASSERT_NE(scene, nullptr);
        Engine::Container& c = scene->GetContainer();
        game = c.Resolve<Game::GameController>();
        levels = c.Resolve<Game::LevelSystem>();
        ui = c.Resolve<Game::EventUIDispatcher>();
        garage = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
        ads = c.Resolve<Game::Advertisement>();
        pacing = c.Resolve<Game::InterstitialController>();
        auto* currencies = c.Resolve<Velmor::Currency::CurrencyManager>();
        ASSERT_TRUE(game && levels && ui && garage && ads && pacing && currencies);
        keys = currencies->GetCurrency("Keys");
        soft = currencies->GetCurrency("Soft");
        screens = Engine::UiSystem::Of(*scene);
        screen = scene->FindComponent<Game::UILevelCompleted>(true);
        chests = scene->FindComponent<Game::UIChestsView>(true);
        ASSERT_TRUE(keys && soft && screens && screen && chests);
        ASSERT_TRUE(game->IsGameStarted());
        // Subscribed only after the scripted launch, so the vectors start empty and a test can
        // count from zero, as with one grant after one won car. Audio and the reward handler are
        // optional here: without them their vectors simply stay empty.
        if (auto* audio = c.Resolve<Velmor::Audio::AudioManager>())
            soundSub = audio->Played().Subscribe([this](std::string_view id) { sounds.emplace_back(id); });
        if (auto* rewards = c.Resolve<Game::RewardReceiverHandler>())
            grantSub = rewards->Granted.Subscribe([this](const Game::RewardGrant& g) { grants.push_back(g); });
        decisionSub = pacing->Decided.Subscribe([this](const Game::InterstitialController::Decision& d) { decisions.push_back(d.decision); });
        // Format and event are joined by a space, as in "rewarded started". Tests compare these
        // strings whole or by their prefix.
        adSub = ads->Activities.Subscribe([this](const Game::Advertisement::Activity& a) { adEvents.push_back(a.format + " " + a.event); });
    }
    /// Back to the menu, then a start of level `levelNum` + 1 (0 the first).
    void StartLevel(int levelNum, float waitInMenu = 0) {
        // The game and the screens are sent to the menu separately, one by a call and one by an
        // event, and both come before the new level is chosen. levelNum counts from zero while the
        // title counts from one: StartLevel(4) ends in "LEVEL 5".
        game->MoveToMenu();
        ui->Raise("ToMenu");
        // The extra 0.1 gives the menu some time even when no wait is asked for. A waitInMenu of
        // 31 puts 31.1 s on the clock, which the tests of the ad pacing use to get past its
        // cooldown.
        scene->Advance(waitInMenu + 0.1f);
        levels->PlayFrom(levelNum);
        ui->Raise("start-clicked");
        scene->Advance(0.1f);
        ASSERT_TRUE(game->IsGameStarted());
    }
    /// Wins the running match and waits out the delay, the flash and the snapshot.
    void Win() {
        game->CompleteLevel();
        // The same 1.7 s the first test walks in steps of 0.95, 0.1 and 0.65. At its end the flash
        // is gone and the won screen is up, so callers can tap straight away.
        scene->Advance(1.7f);
    }
    /// An element by name, or by a path from an element found by name ("AfterChests/Panel/Item").
    Engine::Entity* Find(std::string_view path) const {
        // Only the first slash splits the path: "AfterChests/Panel/Item" looks up the element
        // AfterChests and then its child "Panel/Item". Without a slash find gives npos, substr
        // keeps the whole name, and the element itself is returned. An unknown element gives null.
        const size_t slash = path.find('/');
        Engine::Entity* e = screens->FindElement(path.substr(0, slash));
        return e && slash != std::string_view::npos ? e->FindChild(path.substr(slash + 1)) : e;
    }
    // Stricter than Active: the entity must be active and no view from it up to the root may be
    // hidden or on its way out. A view still coming in counts as shown, so a check need not wait
    // for its animation to end. Entities without a UIView do not affect the answer.
    bool Shown(std::string_view name) const {
        Engine::Entity* e = Find(name);
        if (!e || !e->ActiveInHierarchy()) return false;
        for (Engine::Entity* at = e; at; at = at->Parent())
            if (auto* view = at->GetComponent<Engine::UIView>(); view && !view->IsShownOrShowing()) return false;
        return true;
    }
    // Looks at the entity's active state alone and ignores views, for parts such as the flash that
    // are checked by being switched on and off.
    bool Active(std::string_view name) const {
        Engine::Entity* e = Find(name);
        return e && e->ActiveInHierarchy();
    }
    std::string Text(std::string_view path) const {
        Engine::Entity* e = Find(path);
        auto* label = e ? e->GetComponent<Engine::Label>() : nullptr;
        // A missing label gives a marker text holding the path instead of a null access, so a
        // comparison with the expected caption fails and its message says what was not found.
        return label ? label->Text() : "<no label at " + std::string(path) + ">";
    }
    // Asks the garage afresh on each call. Tests keep one result from before a reward and compare
    // it with a later one: one entry fewer means exactly one car changed hands.
    std::vector<SkinPtr> Locked() const {
        return garage->GetSkins(Velmor::SkinSystem::Filter{Velmor::SkinSystem::Availability::NotAvailable, {}});
    }
    // Called before Win, since the won screen decides on its car offer when it appears. With no
    // car left locked there is none to offer.
    void OwnEveryCar() const {
        for (const SkinPtr& s : garage->GetSkins()) s->SetAvailable(true);
    }
    // Stops game time only. Advance still moves real time, so a wait that goes on under Pause is
    // shown to run on the real clock.
    void Pause() const { scene->GetTime().SetTimeScale(0); }
    int Keys() const { return static_cast<int>(keys->Amount()); }
    // Gives the first chest with that kind of reward, or null. Null is also a valid answer: with
    // every car owned, a test expects no chest to hold a skin.
    Game::UIChestElement* ChestHolding(Game::ChestReward::RewardTypes type) const {
        for (Game::UIChestElement* c : chests->Chests())
            if (c->Reward() && c->Reward()->RewardType() == type) return c;
        return nullptr;
    }

    // The one owner here. The raw pointers below lead into the app's scene and container and must
    // not be used after TearDown resets it.
    std::unique_ptr<Game::GameApp> app;
    Engine::Scene* scene = nullptr;
    Game::GameController* game = nullptr;
    Game::LevelSystem* levels = nullptr;
    Game::EventUIDispatcher* ui = nullptr;
    Velmor::SkinSystem::SkinSystem* garage = nullptr;
    Game::Advertisement* ads = nullptr;
    Game::InterstitialController* pacing = nullptr;
    Velmor::Currency::Currency* keys = nullptr;
    Velmor::Currency::Currency* soft = nullptr;
    Engine::UiSystem* screens = nullptr;
    Game::UILevelCompleted* screen = nullptr;
    Game::UIChestsView* chests = nullptr;
    // Filled by the subscriptions in the order of the events. A test clears the one it is about to
    // check, so that earlier steps do not count.
    std::vector<std::string> sounds, decisions, adEvents;
    std::vector<Game::RewardGrant> grants;
    Engine::Subscription soundSub, grantSub, decisionSub, adSub;
};

TEST_F(WonLevel, AWinFlashesWithAPhotoThenNamesTheLevelThePlayerStartedAndPaysOneKey) {
    Engine::LogCapture log(false);
    Launch();
    // Not Win(), which would jump over the delay and the flash that the next steps look at one by
    // one.
    game->CompleteLevel();
    // The key is the win's: stored at once, so a kill during the flash keeps it.
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(scene->GetContainer().Resolve<Engine::PrefsStore>()->GetFloat("Currency_Keys"), 1);
    scene->Advance(0.95f);  // the screen waits a second of real time first
    EXPECT_FALSE(Active("LevelCompleted/Flash"));
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "Photo") == sounds.end());
    scene->Advance(0.1f);
    EXPECT_TRUE(Active("LevelCompleted/Flash"));
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "Photo") != sounds.end());
    // This brings the time since the win to 1.7 s, the flash having been seen on at 1.05 s.
    scene->Advance(0.65f);
    EXPECT_FALSE(Active("LevelCompleted/Flash"));
    EXPECT_TRUE(Shown("LevelCompletedView"));
    EXPECT_EQ(Keys(), 1) << "one key per completed level";
    // The menu offered "Level 1" before START (the level number moves on at the start).
    EXPECT_EQ(Text("LevelCompletedView/Title"), "LEVEL 1\nCOMPLETED!");

    // A second win on another level shows that the title follows the level played and that keys
    // add up: one from each win makes two.
    StartLevel(4);
    Win();
    EXPECT_EQ(Text("LevelCompletedView/Title"), "LEVEL 5\nCOMPLETED!");
    EXPECT_EQ(Keys(), 2);
}

struct ShowCase {
    // Becomes the last part of the generated test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* name;
    // The count before the win, which adds one itself: 2 becomes the 3 that brings up the chest
    // offer, 0 becomes 1 and stays below it.
    int keysBefore;
    bool everyCarOwned;
    bool chestOffer;  // the chest offer instead of the main panel
    bool carOffer;    // the countdown ring and its car offer
    bool nextAtOnce;  // the next button without a delay
};

// Runs the same checks once for each ShowCase row, each in a freshly launched game.
class ShowBranches : public WonLevel, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowBranches, OfferTheChestsAtThreeKeysElseACarWhileOneIsLocked) {
    const ShowCase& c = GetParam();
    Engine::LogCapture log(false);
    Launch();
    // Keys and owned cars are set between Launch and Win: they need the running game, and the won
    // screen picks its branch from them.
    keys->Set(static_cast<float>(c.keysBefore));
    if (c.everyCarOwned) OwnEveryCar();
    Win();
    Pause();  // the screen's times are real time: they run on while the game stands still
    EXPECT_EQ(Keys(), c.keysBefore + 1);
    EXPECT_EQ(Shown("ChestOffer"), c.chestOffer);
    EXPECT_EQ(Shown("OpenChestsButton"), c.chestOffer);
    EXPECT_EQ(Shown("DefaultPanel"), !c.chestOffer);
    EXPECT_EQ(Active("KeySlider"), !c.chestOffer);
    EXPECT_EQ(Shown("TimerView"), c.carOffer);
    EXPECT_EQ(screen->IsCarOffered(), c.carOffer);
    EXPECT_EQ(Shown("WinNextButton"), c.nextAtOnce);
    // Separates a late button from one that never comes. With a car locked NEXT is absent at first
    // and present now, with every car owned it is there both times, and with the chest offer it is
    // missing both times.
    scene->Advance(2.05f);
    EXPECT_EQ(Shown("WinNextButton"), !c.chestOffer) << "2 s of real time after the screen, paused or not";
}

INSTANTIATE_TEST_SUITE_P(WonLevel, ShowBranches,
                         ::testing::Values(ShowCase{"TwoKeysMakeThree", 2, false, true, false, false},
                                           ShowCase{"EveryCarOwned", 0, true, false, false, true},
                                           ShowCase{"ACarLocked", 0, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WonLevel, ABypassedCarVideoGrantsTheCarAtOnceAndTheWonCarGoesOnWithoutAnInterstitial) {
    Engine::LogCapture log(false);
    Launch();
    StartLevel(4, 31);  // from the fifth level, past the cooldown: a break may show an ad
    // The same level, wait and four requests as in the NEXT test below, where the following
    // request is answered with "show". A break is thus due here too, which gives weight to the
    // later check that the won car's button does not ask for one.
    for (int i = 0; i < 4; ++i) pacing->ShowInterstitialAndMake({}, "next_level");
    // Drops the answers to the four requests above, so that anything found later comes from the
    // won screen.
    decisions.clear();
    const std::vector<SkinPtr> lockedBefore = Locked();
    ASSERT_FALSE(lockedBefore.empty());
    Win();
    ads->SetAdsDisabled(true);  // the debug switch: the video is bypassed, the reward is given
    ASSERT_TRUE(screens->Click("GetCarButton"));
    ASSERT_EQ(Locked().size(), lockedBefore.size() - 1);
    const SkinPtr current = garage->CurrentShared();
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->IsAvailable());
    EXPECT_TRUE(std::any_of(lockedBefore.begin(), lockedBefore.end(), [&](const SkinPtr& s) { return s->Id() == current->Id(); }))
        << "the current car is the one won";
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].source, "level_completed");
    EXPECT_EQ(grants[0].skin, current->Id());
    // Exact equality works because no time has been advanced since the tap.
    EXPECT_EQ(pacing->LastTimestamp(), scene->GetTime().Now()) << "a watched video restarts the ads' cooldown";
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "ItemReward") != sounds.end());
    scene->Advance(0.5f);
    EXPECT_TRUE(Shown("WinCarPanel"));
    EXPECT_FALSE(Shown("TimerView"));
    EXPECT_FALSE(Shown("DefaultPanel"));

    const int count = pacing->Count();
    ASSERT_TRUE(screens->Click("SelectCarButton"));
    EXPECT_TRUE(decisions.empty()) << "the won car's button never asks the pacing";
    EXPECT_EQ(pacing->Count(), count);
    // rfind with position 0 tests for a prefix: the last ad event, if there is one, must not
    // belong to an interstitial.
    EXPECT_TRUE(adEvents.empty() || adEvents.back().rfind("interstitial", 0) != 0);
    EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Menu");
    EXPECT_EQ(garage->CurrentShared()->Id(), current->Id());
}

TEST_F(WonLevel, GetItWithNoVideoReadySaysSoAndKeepsTheOffer) {
    Engine::LogCapture log(false);
    Launch();
    auto* network = scene->FindComponent<Game::StandInAdNetwork>(true);
    ASSERT_NE(network, nullptr);
    network->SetReady(false);
    const size_t locked = Locked().size();
    Win();
    // Kept before the tap, because the message takes the caption's place. It is compared again 2.7
    // s later, when the offer's own text must be back.
    const std::string caption = Text("TimerView/Caption");
    ASSERT_TRUE(screens->Click("GetCarButton"));
    scene->Advance(0.2f);
    EXPECT_TRUE(screen->IsSayingNoVideo());
    EXPECT_NE(Text("TimerView/Caption").find("NO VIDEO RIGHT NOW"), std::string::npos);
    EXPECT_TRUE(Shown("GetCarButton")) << "the offer stays";
    EXPECT_TRUE(Shown("TimerView"));
    EXPECT_EQ(Locked().size(), locked);
    // A video ready by the second tap plays as usual; the message goes in its time.
    scene->Advance(2.5f);
    EXPECT_EQ(Text("TimerView/Caption"), caption);
    network->SetReady(true);
    // The failed first tap may have left events of its own, and the comparison below expects an
    // exact list.
    adEvents.clear();
    ASSERT_TRUE(screens->Click("GetCarButton"));
    scene->Advance(0.2f);
    // Only 0.2 s after the tap the video is still playing, so the list ends at "started" and the
    // no-video message must not be up.
    EXPECT_EQ(adEvents, (std::vector<std::string>{"rewarded requested", "rewarded started"}));
    EXPECT_FALSE(screen->IsSayingNoVideo());
}

// The car a video won and its selection are one commit: another connection
// sees the car neither owned nor selected while it is given; a commit that
// fails leaves it locked and the player's car selected.
TEST_F(WonLevel, TheVideosCarAndItsSelectionLandTogetherOrNotAtAll) {
    Engine::LogCapture log(false);
    Launch();
    auto* prefs = scene->GetContainer().Resolve<Engine::PrefsStore>();
    ASSERT_NE(prefs, nullptr);
    const fs::path file = dir / "data" / "prefs.sqlite";
    ads->SetAdsDisabled(true);  // the video is bypassed, its reward given at once
    // The failing pass comes first and must change nothing, so the second pass can win a car from
    // the same state. The two wins bring one and two keys, below the three at which chests would
    // replace the car offer.
    for (bool failing : {true, false}) {
        // Launch has already left a match running for the first pass, so only the second needs a
        // new one.
        if (!failing) StartLevel(1);
        Win();
        const std::vector<SkinPtr> lockedBefore = Locked();
        const std::string selectedBefore = garage->CurrentShared()->Id();
        std::vector<std::string> seen;
        // The handler runs in the middle of the giving, before the commit, so a second, read-only
        // connection opened here sees what would be on disk if the game stopped at that moment.
        auto sub = scene->GetContainer().Resolve<Game::RewardReceiverHandler>()->Granted.Subscribe([&](const Game::RewardGrant& g) {
            auto other = Engine::PrefsStore::OpenReadOnly(file);
            const bool owned = other && other->GetString("Skin_" + g.skin).find("True") != std::string::npos;
            seen.push_back(other ? std::string(owned ? "owned" : "locked") + " / " + other->GetString("current_skin", "jeep")
                                 : "unreadable");
        });
        // Storage fails only around the tap. The win's key before it and the steps after it are
        // saved as usual, so the result can be put down to the car's own commit.
        prefs->SimulateFailureForTest(failing);
        ASSERT_TRUE(screens->Click("GetCarButton"));
        prefs->SimulateFailureForTest(false);
        // The grant is announced in the failing pass too, which is how the test learns which car
        // was tried. Clearing the list afterwards keeps the count at one for the next pass.
        ASSERT_EQ(grants.size(), 1u);
        const std::string won = grants[0].skin;
        grants.clear();
        auto other = Engine::PrefsStore::OpenReadOnly(file);
        ASSERT_TRUE(other);
        EXPECT_EQ(seen, (std::vector<std::string>{"locked / " + selectedBefore}))
            << "while the car is given: neither owned nor selected on disk";
        if (failing) {
            EXPECT_EQ(Locked().size(), lockedBefore.size()) << "a car that cannot be saved stays locked";
            EXPECT_EQ(garage->CurrentShared()->Id(), selectedBefore);
            EXPECT_EQ(other->GetString("Skin_" + won).find("True"), std::string::npos);
        } else {
            EXPECT_NE(other->GetString("Skin_" + won).find("True"), std::string::npos);
            EXPECT_EQ(other->GetString("current_skin"), won);
        }
        // The won car's panel is left by its button in both passes, the failed one included,
        // before another level is started.
        ASSERT_TRUE(screens->Click("SelectCarButton"));
        scene->Advance(0.2f);
    }
}

TEST_F(WonLevel, NextAsksThePacingWhichShowsTheDueInterstitialBeforeTheMenu) {
    Engine::LogCapture log(false);
    Launch();
    StartLevel(4, 31);
    for (int i = 0; i < 4; ++i) pacing->ShowInterstitialAndMake({}, "next_level");
    decisions.clear();
    Win();
    // A car is still locked here, so NEXT comes only after its 2 s delay.
    scene->Advance(2.1f);
    ASSERT_TRUE(screens->Click("WinNextButton"));
    ASSERT_EQ(decisions, std::vector<std::string>{"show"});
    EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Won") << "the menu waits for the ad";
    EXPECT_FALSE(screens->TapPointOf("WinNextButton")) << "the ad covers the screen";
    // Called directly, since the ad covers the button and a tap could not reach it. The count of
    // decisions staying at one shows that the pacing was not asked again.
    screen->Hide();  // a second press before the ad is over goes nowhere
    EXPECT_EQ(decisions.size(), 1u);
    auto* network = scene->FindComponent<Game::StandInAdNetwork>(true);
    ASSERT_TRUE(network && network->IsShowing());
    scene->Advance(3.0f);
    ASSERT_TRUE(network->CanClose());
    network->Close();
    scene->Advance(0.1f);
    EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Menu");
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_FALSE(Shown("LevelCompletedView"));
}

TEST_F(WonLevel, AWatchedCarVideoStopsTheOfferAndTheNextWinHidesTheWonCarAgain) {
    Engine::LogCapture log(false);
    Launch();
    Win();
    // The same timer object is watched over both wins: running with the first offer, stopped by
    // the video, running again with the second offer.
    auto* timer = Find("TimerView")->GetComponentInChildren<Game::UICircleTimer>(true);
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->IsRunning());
    ads->SetAdsDisabled(true);
    ASSERT_TRUE(screens->Click("GetCarButton"));
    EXPECT_FALSE(timer->IsRunning()) << "the offer's ring stops with the video";
    scene->Advance(0.5f);
    ASSERT_TRUE(Shown("WinCarPanel"));
    ASSERT_TRUE(screens->Click("SelectCarButton"));
    // A new offer needs a car that is still locked. Without one the last checks would fail for a
    // reason that has nothing to do with the ring.
    ASSERT_FALSE(Locked().empty());
    StartLevel(1);
    Win();
    EXPECT_FALSE(Shown("WinCarPanel")) << "the last won car is not on the next won screen";
    EXPECT_TRUE(Shown("DefaultPanel"));
    EXPECT_TRUE(timer->IsRunning()) << "a new offer";
}

TEST_F(WonLevel, TheRatingPromptMayFollowAWonLevelFromItsThirtiethLevelOn) {
    Engine::LogCapture log(false);
    Launch();
    auto* rating = scene->FindComponent<Game::UIRateUs>(true);
    ASSERT_NE(rating, nullptr);
    ads->SetAdsDisabled(true);  // no break between the screen and the menu
    // Counted from zero, so these are the fourth and the forty-first level, one on each side of
    // the thirtieth. The prompt is expected only after the second.
    for (int level : {3, 40}) {
        StartLevel(level);
        OwnEveryCar();  // no car offer: NEXT at once
        Win();
        ASSERT_TRUE(screens->Click("WinNextButton")) << level;
        scene->Advance(0.5f);
        EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Menu") << level;
        EXPECT_EQ(rating->IsShown(), level == 40) << "level " << level + 1;
    }
}

// ---- the chests ---------------------------------------------------------------------

class Chests : public WonLevel {
protected:
    /// Two keys, a win (the third key) and OPEN CHESTS.
    void OpenChests() {
        // Launches the game itself, so a test that calls OpenChests must not call Launch as well.
        // Tests that need another state before the win go through the steps themselves.
        Launch();
        keys->Set(2);
        Win();
        ASSERT_TRUE(screens->Click("OpenChestsButton"));
        scene->Advance(0.4f);
        ASSERT_TRUE(chests->IsShown());
        ASSERT_EQ(chests->Chests().size(), 9u);
    }
    int Coins() const { return static_cast<int>(soft->Amount()); }
    // Counts from zero, while the buttons are named from Chest1, so callers add one. A chest that
    // is not in the list gives the list's size.
    int ChestIndex(const Game::UIChestElement* chest) const {
        const auto& all = chests->Chests();
        return static_cast<int>(std::find(all.begin(), all.end(), chest) - all.begin());
    }
};

TEST_F(Chests, NineChestsHoldCoinsAndOneLockedCarTheBestRewardShownAboveThem) {
    Engine::LogCapture log(false);
    OpenChests();
    int cars = 0;
    for (Game::UIChestElement* c : chests->Chests()) {
        ASSERT_TRUE(c->Reward());
        if (c->Reward()->RewardType() == Game::ChestReward::RewardTypes::Coins) {
            EXPECT_GT(c->Reward()->CoinReward(), 0);
            continue;
        }
        ++cars;
        ASSERT_TRUE(c->Reward()->SkinReward());
        EXPECT_FALSE(c->Reward()->SkinReward()->IsAvailable()) << "a car not yet owned";
        // Reached only for the chest with a car, since coin chests continue above. Sprites are
        // compared by index, and the count after the loop makes sure this branch ran exactly once.
        const Engine::SpriteRef& best = Find("BestReward/Icon")->GetComponent<Engine::UIImage>()->Sprite();
        EXPECT_EQ(best._index, c->Reward()->SkinReward()->Icon()._index) << "the best reward's icon is that car's";
    }
    EXPECT_EQ(cars, 1);
}

TEST_F(Chests, EveryCarOwnedTheBestChestHoldsTheExtraRewardsCoins) {
    Engine::LogCapture log(false);
    Launch();
    // The cars must be owned before the chests are filled, which is why OpenChests, with its win
    // included, is not used here.
    OwnEveryCar();
    keys->Set(2);
    Win();
    ASSERT_TRUE(screens->Click("OpenChestsButton"));
    EXPECT_EQ(ChestHolding(Game::ChestReward::RewardTypes::Skin), nullptr);
    const Engine::SpriteRef& best = Find("BestReward/Icon")->GetComponent<Engine::UIImage>()->Sprite();
    EXPECT_EQ(best._index, 0) << "the coin sprite";
    ASSERT_TRUE(chests->BestReward());
    EXPECT_EQ(chests->BestReward()->CoinReward(), 300);
}

TEST_F(Chests, AKeyAChestEachTheFourthTapNothingThenTheExtraKeysAndThreeSecondsLaterNext) {
    Engine::LogCapture log(false);
    OpenChests();
    Pause();
    const int before = Coins();
    int paid = 0;
    // Four taps for three keys: had the second tap on Chest1 cost a key, Chest3 would have stayed
    // shut and the checks below would fail.
    for (const char* name : {"Chest1", "Chest1", "Chest2", "Chest3"}) {  // Chest1 twice: it pays once
        ASSERT_TRUE(screens->Click(name)) << name;
        scene->Advance(0.05f);
    }
    for (int i = 0; i < 3; ++i) {
        const auto& r = chests->Chests()[i]->Reward();
        // One of the three may hold the car. It adds no coins, so it counts as 0 in the sum
        // compared with the balance.
        paid += r->RewardType() == Game::ChestReward::RewardTypes::Coins ? r->CoinReward() : 0;
        EXPECT_TRUE(chests->Chests()[i]->IsOpened());
    }
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(Coins() - before, paid);
    EXPECT_EQ(grants.size(), 3u);
    screens->Click("Chest4");
    EXPECT_FALSE(chests->Chests()[3]->IsOpened()) << "no key left";
    EXPECT_TRUE(Shown("ExtraKeysButton"));
    EXPECT_FALSE(Shown("ChestsNextButton"));
    // With the 0.05 s after the last tap this makes 2.95 s, just short of the three. The next step
    // brings it to 3.15 s.
    scene->Advance(2.9f);
    EXPECT_FALSE(Shown("ChestsNextButton"));
    scene->Advance(0.2f);
    EXPECT_TRUE(Shown("ChestsNextButton")) << "3 s of real time after the last key";
}

TEST_F(Chests, TwoExtraKeyVideosThenNoMoreAndTheSummarySumsTheCoinsAndShowsTheCar) {
    Engine::LogCapture log(false);
    OpenChests();
    ads->SetAdsDisabled(true);  // videos bypassed: each pays at once
    Game::UIChestElement* carChest = ChestHolding(Game::ChestReward::RewardTypes::Skin);
    ASSERT_NE(carChest, nullptr);
    const std::string car = carChest->Reward()->SkinReward()->Id();
    const int before = Coins();
    for (int visit = 0; visit < 3; ++visit) {
        // Visit 0 opens Chest1 to Chest3, visit 1 Chest4 to Chest6, visit 2 Chest7 to Chest9. The
        // three keys from the start and three from each of two videos are just enough for the nine
        // chests.
        for (int i = 3 * visit; i < 3 * visit + 3; ++i) ASSERT_TRUE(screens->Click("Chest" + std::to_string(i + 1)));
        EXPECT_EQ(Keys(), 0);
        if (visit < 2) {
            EXPECT_TRUE(Shown("ExtraKeysButton"));
            ASSERT_TRUE(screens->Click("ExtraKeysButton"));
            EXPECT_EQ(Keys(), 3);
            EXPECT_FALSE(Shown("ExtraKeysButton"));
            EXPECT_FALSE(Shown("ChestsNextButton")) << "keys to spend first";
        }
    }
    EXPECT_EQ(chests->ExtraKeysOffersWatched(), 2);
    EXPECT_FALSE(Shown("ExtraKeysButton")) << "two videos, then no more";
    EXPECT_TRUE(Shown("ChestsNextButton")) << "at once after the second video";
    // Called directly because the button is gone by now: the limit must hold in the method as
    // well, not just in what the screen shows.
    chests->RecieveExtraKeys();
    EXPECT_EQ(Keys(), 0) << "a third video pays nothing";
    EXPECT_TRUE(garage->FindById(car)->IsAvailable());
    EXPECT_EQ(garage->CurrentShared()->Id(), car) << "the won car is owned and selected";

    soft->Earn(7);  // coins from elsewhere while the screen was open count too
    ASSERT_TRUE(screens->Click("ChestsNextButton"));
    scene->Advance(0.5f);
    EXPECT_TRUE(Shown("AfterChests"));
    // The expected sum is the change in the balance since before the first chest, so it takes in
    // both the chests' coins and the 7 earned elsewhere.
    EXPECT_EQ(Text("AfterChests/Panel/Coins/Value"), std::to_string(Coins() - before));
    const Engine::SpriteRef& icon = Find("AfterChests/Panel/Item")->GetComponent<Engine::UIImage>()->Sprite();
    EXPECT_EQ(icon._index, std::dynamic_pointer_cast<Game::CarSkin>(garage->FindById(car))->Icon()._index);
    ASSERT_TRUE(screens->Click("SummaryNextButton"));
    EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Menu");
    EXPECT_EQ(Keys(), 0);
}

// A chest's key and what it holds are one commit: another connection (what a
// kill would leave) sees neither while the chest opens, both once it has; a
// commit that fails keeps the chest shut with its key, and takes nothing.
TEST_F(Chests, AChestsKeyAndItsRewardLandTogetherOrNotAtAll) {
    Engine::LogCapture log(false);
    OpenChests();
    Pause();
    const fs::path file = dir / "data" / "prefs.sqlite";
    auto* prefs = scene->GetContainer().Resolve<Engine::PrefsStore>();
    ASSERT_NE(prefs, nullptr);
    // Coins and then the car, each first with a failing commit and then with a working one. Only
    // the two working passes use up a key, so the three keys are enough.
    for (auto type : {Game::ChestReward::RewardTypes::Coins, Game::ChestReward::RewardTypes::Skin}) {
        for (bool failing : {true, false}) {
            Game::UIChestElement* chest = nullptr;
            // Opened chests are skipped, and with several matches the last one is taken. There is
            // only one car chest, so its second pass depends on the failed one having left it
            // shut.
            for (Game::UIChestElement* c : chests->Chests())
                if (!c->IsOpened() && c->Reward() && c->Reward()->RewardType() == type) chest = c;
            ASSERT_NE(chest, nullptr);
            const std::string car = type == Game::ChestReward::RewardTypes::Skin ? chest->Reward()->SkinReward()->Id() : "";
            // Puts what a second connection reads into one line, such as "3 keys, 0 coins, car
            // locked, jeep selected", so that key, reward and selection are compared together. The
            // car's part is left out for a coin chest.
            auto onDisk = [&] {
                auto other = Engine::PrefsStore::OpenReadOnly(file);
                if (!other) return std::string("unreadable");
                const bool owned = !car.empty() && other->GetString("Skin_" + car).find("True") != std::string::npos;
                return std::to_string(static_cast<int>(other->GetFloat("Currency_Keys"))) + " keys, " +
                       std::to_string(static_cast<int>(other->GetFloat("Currency_Soft"))) + " coins" +
                       (car.empty() ? "" : owned ? ", car owned" : ", car locked") +
                       (car.empty() ? "" : ", " + other->GetString("current_skin", "jeep") + " selected");
            };
            // And the trace: it writes what the chest stores only once it has landed.
            auto traced = [&] {
                // Adds up the trace records of the three kinds a chest can cause. Their number is
                // enough to tell whether something has been written since the last look.
                const auto trace = Trace();
                return " / " + std::to_string(Of(trace, "currency").size() + Of(trace, "reward").size() +
                                              Of(trace, "ownership").size()) + " traced";
            };
            const std::string before = onDisk() + traced();
            std::vector<std::string> seen;
            // Spending the key and granting the reward each note the state once, in the middle of
            // opening. Two notes equal to the state before mean that neither step had reached the
            // disk or the trace by then.
            auto spent = keys->Spent.Subscribe([&](float) { seen.push_back(onDisk() + traced()); });
            auto granted = scene->GetContainer().Resolve<Game::RewardReceiverHandler>()->Granted.Subscribe(
                [&](const Game::RewardGrant&) { seen.push_back(onDisk() + traced()); });
            const int keysBefore = Keys(), coinsBefore = Coins();
            prefs->SimulateFailureForTest(failing);
            ASSERT_TRUE(screens->Click(chest->GetEntity().Name()));
            prefs->SimulateFailureForTest(false);
            EXPECT_EQ(seen, (std::vector<std::string>{before, before})) << "while the chest opens";
            if (failing) {
                EXPECT_FALSE(chest->IsOpened()) << "a chest that cannot be saved stays shut";
                EXPECT_EQ(Keys(), keysBefore);
                EXPECT_EQ(Coins(), coinsBefore);
                if (!car.empty()) {
                    EXPECT_FALSE(garage->FindById(car)->IsAvailable());
                }
                // Cuts off the " / N traced" end, so that only the stored state is compared after
                // a failure.
                EXPECT_EQ(onDisk(), before.substr(0, before.find(" / ")));
                continue;
            }
            EXPECT_TRUE(chest->IsOpened());
            EXPECT_EQ(Keys(), keysBefore - 1);
            const int paid = car.empty() ? chest->Reward()->CoinReward() : 0;
            EXPECT_EQ(onDisk(), std::to_string(keysBefore - 1) + " keys, " + std::to_string(coinsBefore + paid) + " coins" +
                                    (car.empty() ? "" : ", car owned, " + car + " selected"));
            // Here only the trace part is compared: after a commit that landed the count must
            // differ from the one taken before the tap.
            EXPECT_NE(traced(), before.substr(before.find(" / "))) << "announced once landed";
        }
    }
}

TEST_F(Chests, AnExtraKeysVideoRestartsTheAdsCooldown) {
    Engine::LogCapture log(false);
    OpenChests();
    ads->SetAdsDisabled(true);
    for (const char* name : {"Chest1", "Chest2", "Chest3"}) ASSERT_TRUE(screens->Click(name));
    // Lets the clock move past the last timestamp. Without this the equality at the end could hold
    // even if the video had restarted nothing.
    scene->Advance(0.5f);
    ASSERT_LT(pacing->LastTimestamp(), scene->GetTime().Now());
    ASSERT_TRUE(screens->Click("ExtraKeysButton"));
    EXPECT_EQ(pacing->LastTimestamp(), scene->GetTime().Now());
}

TEST_F(Chests, TheSummaryFollowsAWonCarOnlyAndTheNextVisitStartsAfresh) {
    Engine::LogCapture log(false);
    OpenChests();
    Pause();
    auto* fx = Find("BestReward")->GetComponent<Game::UIBestRewardFX>();
    ASSERT_NE(fx, nullptr);
    auto* rays = Find("BestReward/Rays")->GetComponent<Engine::UIImage>();
    auto* label = Find("BestReward/Label")->GetComponent<Engine::Label>();
    auto* icon = Find("BestReward/Icon")->GetComponent<Engine::RectTransform>();
    // The icon's place at rest. It is used twice: the icon must have left it once the car is won,
    // and must be back there on the next visit.
    const float iconStart = icon->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(rays->Alpha(), 0);
    // The first visit wins the car: its chest and two coin chests.
    std::vector<std::string> picks{"Chest" + std::to_string(ChestIndex(ChestHolding(Game::ChestReward::RewardTypes::Skin)) + 1)};
    // Adds coin chests until three are picked, one for each key, so the visit wins the car and
    // still uses up its keys.
    for (int i = 0; i < 9 && picks.size() < 3; ++i)
        if (chests->Chests()[size_t(i)]->Reward()->RewardType() == Game::ChestReward::RewardTypes::Coins)
            picks.push_back("Chest" + std::to_string(i + 1));
    for (const std::string& name : picks) ASSERT_TRUE(screens->Click(name)) << name;
    scene->Advance(1.0f);
    EXPECT_FLOAT_EQ(rays->Alpha(), 1) << "the best reward shines once won";
    EXPECT_NE(icon->AnchoredPosition().x, iconStart);
    // With the second before it this makes 3.5 s since the last key was spent, past the 3 s after
    // which NEXT appears.
    scene->Advance(2.5f);
    ASSERT_TRUE(screens->Click("ChestsNextButton"));
    scene->Advance(0.5f);
    EXPECT_TRUE(Shown("AfterChests")) << "a car won: the summary";
    ASSERT_TRUE(screens->Click("SummaryNextButton"));
    scene->Advance(0.5f);
    ASSERT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Menu");

    // The next offer of chests: OPEN CHESTS works again and the screen starts as new.
    keys->Set(2);
    StartLevel(1);
    Win();
    Pause();
    ASSERT_TRUE(Shown("OpenChestsButton"));
    ASSERT_TRUE(screens->Click("OpenChestsButton")) << "enabled again after the last visit";
    scene->Advance(0.4f);
    ASSERT_TRUE(chests->IsShown());
    // The same components as on the first visit are checked, so this shows that the effect was
    // reset and not merely that a new one looks right.
    EXPECT_FLOAT_EQ(rays->Alpha(), 0) << "the effect starts again from its rest";
    EXPECT_FLOAT_EQ(label->Alpha(), 1);
    EXPECT_FLOAT_EQ(icon->AnchoredPosition().x, iconStart);
    // Coins only this time, and no video: NEXT leads on without a summary.
    ads->SetAdsDisabled(true);  // and no break before the menu
    int opened = 0;
    // Takes the first three coin chests and steps over a car, so the keys are spent without
    // anything for the summary.
    for (int i = 0; i < 9 && opened < 3; ++i)
        if (chests->Chests()[size_t(i)]->Reward()->RewardType() == Game::ChestReward::RewardTypes::Coins) {
            ASSERT_TRUE(screens->Click("Chest" + std::to_string(i + 1)));
            ++opened;
        }
    scene->Advance(3.5f);
    ASSERT_TRUE(screens->Click("ChestsNextButton"));
    scene->Advance(0.5f);
    EXPECT_FALSE(Shown("AfterChests")) << "nothing won that the summary would show";
    EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Menu");
}

// ---- the progress box's reward -----------------------------------------------------

TEST_F(WonLevel, ReceiveOpensTheFullBoxOnceShowsItsCarAndDrivingItSelectsIt) {
    Engine::LogCapture log(false);
    Launch();
    auto* box = scene->GetContainer().Resolve<Game::Fillbox>();
    ASSERT_NE(box, nullptr);
    // A progress of 1 is a full box, set directly instead of being earned through wins. Receiving
    // its reward must bring it back to 0.
    box->SetProgress(1);
    const size_t locked = Locked().size();
    ui->Raise("receive-clicked");
    scene->Advance(0.5f);
    EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "RewardExtraction");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].source, "fillbox");
    EXPECT_EQ(Locked().size(), locked - 1);
    EXPECT_EQ(box->Progress(), 0.0f);
    EXPECT_TRUE(Shown("RewardExtractionView"));
    EXPECT_TRUE(Shown("UseRewardButton"));
    std::string name = grants[0].skin;
    // The label shows the skin's id in capitals. The lambda takes an unsigned char because toupper
    // is undefined for negative values other than EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
    EXPECT_EQ(Text("RewardExtractionView/Name"), name);

    ui->Raise("receive-clicked");  // a second tap finds the box empty
    // Still one grant: the first tap emptied the box, so the second gives nothing.
    EXPECT_EQ(grants.size(), 1u);
    ASSERT_TRUE(screens->Click("UseRewardButton"));
    // The car is checked as the current one after the button that leads back to the menu, the last
    // step of the way from box to garage.
    EXPECT_EQ(garage->CurrentShared()->Id(), grants[0].skin);
    EXPECT_EQ(Engine::NavigationGraphController::Of(*scene)->ActiveNode(), "Menu");
}

}  // namespace
