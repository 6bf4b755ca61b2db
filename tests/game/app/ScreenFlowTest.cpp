// The screens between matches played as a player plays them, headless, by
// scripts with named taps: every way through ends somewhere the player can
// leave, offers keep their time while the app is away, back takes a screen's
// own way on, and the match's world stands still behind its screens.
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApp.h"
#include "game/cars/Car.h"
#include "game/flow/GameController.h"
#include "game/match/CarsHolder.h"
#include "game/zombies/Zombie.h"
#include "tests/common/HeadlessGameTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

class ScreenFlow : public WyTest::HeadlessGameTest {
protected:
    /// The privacy notice read and `keys` chest keys kept from earlier visits.
    void Save(int keys) const {
        auto prefs = Engine::PrefsStore::Open(dir / "data" / "prefs.sqlite");
        prefs->SetInt("privacy_viewed", 1);
        prefs->SetFloat("Currency_Keys", static_cast<float>(keys));
    }
    /// Runs the steps to `endAt`; the exit code, and the trace in `trace`. The debug panel is there
    /// for a script that taps its widgets ("DT ..."), and only then (its bar covers the ads' close button).
    int Play(const Json& steps, double endAt, const std::string& name = "run") {
        Game::GameOptions o = Options(Json{{"seed", 3}, {"end_at", endAt}, {"steps", steps}}.dump(), name);
        o.debugPanel = steps.dump().find("\"DT ") != std::string::npos;
        app = std::make_unique<Game::GameApp>(o);
        const int code = app->Run();
        trace = Trace(name);
        return code;
    }
    /// A match left with EXIT at 4 s: the death screen (call Save first: no privacy notice over it).
    static Json Died() { return Json::array({Json{{"at", 1.5}, {"send", "start-clicked"}}, Json{{"at", 4.0}, {"send", "Exit"}}}); }
    static Json Click(double at, const std::string& name) { return {{"at", at}, {"click", name}}; }
    static void Back(Json& steps, double at) {
        steps.push_back({{"at", at}, {"press", "Backspace"}});
        steps.push_back({{"at", at + 0.05}, {"release", "Backspace"}});
    }
    /// The rewarded video asked at `at` (a tap on `button`), closed at its end.
    static void WatchVideo(Json& steps, double at, const std::string& button) {
        steps.push_back(Click(at, button));
        steps.push_back(Click(at + 8.5, "AdCloseButton"));
    }
    std::vector<Json> Lines(const std::string& kind, const std::string& name = "") const { return Of(trace, kind, name); }
    size_t Count(const std::string& kind, const std::string& name = "") const { return Lines(kind, name).size(); }
    double LastKeys() const {
        double keys = -1;
        for (const Json& j : Lines("currency"))
            if (j["type"] == "Keys") keys = j["amount"];
        return keys;
    }
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const Json& j : Lines("match")) out.push_back(j["state"]);
        return out;
    }

    std::unique_ptr<Game::GameApp> app;
    std::vector<Json> trace;
};

// ---- the chests screen always ends with NEXT -------------------------------------------

struct ChestsCase {
    const char* name;
    int keptKeys;       // keys before the win (which pays one more)
    int chestsPerTurn;  // chests opened before each extra-keys video (none: all at once)
};

class ChestsEnd : public ScreenFlow, public ::testing::WithParamInterface<ChestsCase> {};

TEST_P(ChestsEnd, NextComesOnceEveryChestIsOpenAndTheKeysLeftAreKept) {
    const ChestsCase& c = GetParam();
    Save(c.keptKeys);
    Json steps = WonLevel();
    steps.push_back(Click(5.5, "OpenChestsButton"));
    double t = 6.5;
    int keys = c.keptKeys + 1;
    for (int chest = 1; chest <= 9; ++chest) {
        if (keys == 0) {  // out of keys with chests left: a video for three more
            WatchVideo(steps, t, "ExtraKeysButton");
            t += 9.5;
            keys += 3;
        }
        steps.push_back(Click(t, "Chest" + std::to_string(chest)));
        t += 0.5;
        --keys;
    }
    ASSERT_GT(keys, 0) << "the case leaves keys over once every chest is open";
    steps.push_back(Click(t, "ChestsNextButton"));  // at once: nothing is left to open
    steps.push_back(Click(t + 1.0, "SummaryNextButton"));
    ASSERT_EQ(Play(steps, t + 2.0), 0) << "every tap found its button";
    int opened = 0;
    for (const Json& j : Lines("reward"))
        if (j["source"] == "chest") ++opened;
    EXPECT_EQ(opened, 9);
    EXPECT_EQ(LastKeys(), keys) << "the keys not spent wait for the next visit";
    EXPECT_EQ(Lines("view", "MenuView").back()["state"], "shown") << "out of the chests to the menu";
    auto prefs = Engine::PrefsStore::OpenReadOnly(dir / "data" / "prefs.sqlite");
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetFloat("Currency_Keys", -1), static_cast<float>(keys));
}

INSTANTIATE_TEST_SUITE_P(ScreenFlow, ChestsEnd,
                         ::testing::Values(ChestsCase{"NineKeysSavedTenAtTheVisit", 9, 0},
                                           ChestsCase{"ThreeKeptFourAtTheVisitAndBothVideos", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the second chance ---------------------------------------------------------------------

TEST_F(ScreenFlow, TheSecondChanceCostsAVideoOnceAMatchAndAnExitBeforeItsStartLeavesNothing) {
    Save(0);
    Json steps = Died();
    WatchVideo(steps, 5.0, "SecondChanceButton");        // the video's end starts the match 0.2 s later
    steps.push_back({{"at", 13.6}, {"send", "Exit"}});     // in those 0.2 s: nothing to leave yet
    steps.push_back({{"at", 16.0}, {"send", "Exit"}});     // the match runs: this one leaves it
    ASSERT_EQ(Play(steps, 19.0), 0);
    std::vector<Json> video;
    for (const Json& j : Lines("ad"))
        if (j["placement"] == "second_chance") video.push_back(j);
    ASSERT_FALSE(video.empty()) << "SECOND CHANCE asks for a rewarded video";
    EXPECT_EQ(video.front()["format"], "rewarded");
    EXPECT_EQ(video.back()["event"], "finished");
    const std::vector<Json> starts = Lines("analytics", "level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GT(starts[1]["t"].get<double>(), video.back()["t"].get<double>()) << "the match goes on after the video";
    EXPECT_EQ(Count("player_died"), 2u) << "the early EXIT crushed nothing; the later one ended the match";
    EXPECT_EQ(States(), (std::vector<std::string>{"menu", "running", "stopped", "running", "stopped"}));
    // The second death: no second chance left in this match.
    const std::vector<Json> offer = Lines("view", "SecondChanceButton");
    ASSERT_FALSE(offer.empty());
    EXPECT_EQ(offer.back()["state"], "hidden");
    EXPECT_LT(offer.back()["t"].get<double>(), 16.0) << "not shown again at the second death";
}

TEST_F(ScreenFlow, TheHudsPauseTakesNoTapBeforeTheSecondChancesMatchRuns) {
    Engine::LogCapture log(false);
    Save(0);
    Json steps = Died();
    WatchVideo(steps, 5.0, "SecondChanceButton");
    steps.push_back(Click(13.6, "PauseButton"));
    EXPECT_EQ(Play(steps, 15.0), 1) << "the tap found no button to press";
    const std::vector<Json> errors = Lines("log");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back()["line"].get<std::string>().find("/steps/4/click"), std::string::npos) << errors.back().dump();
    EXPECT_EQ(Count("player_died"), 1u);
}

TEST_F(ScreenFlow, ALevelWithoutACarSpawnPointStartsNoMatchAndSaysWhy) {
    Engine::LogCapture log(false);
    content = dir / "content";
    fs::copy(WY_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    Json arena = Json::parse(std::ifstream(content / "levels" / "arena_01.json"));
    for (Json& child : arena["children"])
        if (child["name"] == "CarSpawnPoints") child["children"] = Json::array();
    std::ofstream(content / "levels" / "arena_01.json") << arena.dump(1);
    Save(0);
    ASSERT_EQ(Play(Json::array({Json{{"at", 1.5}, {"send", "start-clicked"}}}), 4.0), 0);
    EXPECT_TRUE(Lines("analytics", "level_start").empty());
    EXPECT_TRUE(Lines("match", "running").empty());
    bool said = false;
    for (const Json& j : Lines("log"))
        said = said || j["line"].get<std::string>().find("The match does not start: the level 'Arena01' has no car spawn point") !=
                           std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(Lines("view", "MenuView").back()["state"], "shown") << "back in the menu, START there to try again";
}

TEST_F(ScreenFlow, AnAutopilotThatMustGiveUpOnAScreenFailsTheRun) {
    Engine::LogCapture log(false);
    content = dir / "content";
    fs::copy(WY_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // A death screen whose CONTINUE takes no tap: the autopilot cannot go on.
    const fs::path death = content / "ui" / "game" / "death.json";
    std::ifstream in(death);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find("\"type\": \"Button\"", text.find("\"name\": \"ContinueButton\""));
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "\"_interactable\": false, ");
    std::ofstream(death) << text;
    Save(0);
    Game::GameOptions o = Options(R"({"seed": 2, "autopilot": true, "max_match_seconds": 5, "end_at": 12, "steps": []})");
    EXPECT_EQ(Game::GameApp(o).Run(), 1);
    bool said = false;
    for (const Json& j : Of(Trace(), "log"))
        said = said || (j["level"] == "error" && j["line"].get<std::string>().find("to press: back to the menu") != std::string::npos);
    EXPECT_TRUE(said);
}

// ---- the back key on the death and the won level's screens ---------------------------------

TEST_F(ScreenFlow, BackOnTheDeathScreenIsContinue) {
    Save(0);
    Json steps = Died();
    Back(steps, 5.0);
    ASSERT_EQ(Play(steps, 6.0), 0);
    const std::vector<Json> menu = Lines("view", "MenuView");
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.back()["state"], "shown");
    EXPECT_NEAR(menu.back()["t"].get<double>(), 5.0, 0.1);
    EXPECT_EQ(States().back(), "menu");
}

TEST_F(ScreenFlow, BackOnTheWonScreenIsNextOnceItIsThereAndNothingBefore) {
    Save(0);
    Json steps = WonLevel();
    Back(steps, 5.0);  // the car offer's NEXT comes 2 s after the screen: not yet
    Back(steps, 7.5);
    ASSERT_EQ(Play(steps, 9.0), 0);
    const std::vector<Json> breaks = Lines("interstitial");
    ASSERT_EQ(breaks.size(), 1u) << "NEXT asked the pacing once";
    EXPECT_NEAR(breaks[0]["t"].get<double>(), 7.5, 0.1);
    EXPECT_EQ(Lines("view", "MenuView").back()["state"], "shown");
}

TEST_F(ScreenFlow, BackAtTheChestOfferAndBeforeTheChestsAreDoneLosesNothing) {
    Save(2);
    Json steps = WonLevel();
    Back(steps, 5.2);  // the chest offer: its only way is OPEN CHESTS
    steps.push_back(Click(5.8, "OpenChestsButton"));
    steps.push_back(Click(6.5, "Chest1"));
    Back(steps, 7.0);  // two keys left to spend
    steps.push_back(Click(7.5, "Chest2"));
    ASSERT_EQ(Play(steps, 8.5), 0) << "every tap after a back still found its button";
    EXPECT_TRUE(Lines("interstitial").empty());
    EXPECT_EQ(LastKeys(), 1);
}

// ---- offers wait while the app is away ----------------------------------------------------

TEST_F(ScreenFlow, OffersKeepTheirTimeWhileTheAppIsInTheBackground) {
    struct Case {
        const char* what;
        Json steps;
        double awayAt;
        const char* take;
    } cases[] = {
        {"the second chance (8 s)", Died(), 5.0, "SecondChanceButton"},
        {"the won level's car (8 s)", WonLevel(), 5.0, "GetCarButton"},
    };
    for (Case& c : cases) {
        Save(0);
        c.steps.push_back({{"at", c.awayAt}, {"app", "background"}, {"seconds", 12}});
        c.steps.push_back(Click(c.awayAt + 1.0, c.take));  // back on the screen, the offer still stands
        EXPECT_EQ(Play(c.steps, c.awayAt + 2.0, "away"), 0) << c.what;
        std::vector<Json> asked;
        for (const Json& j : Lines("ad"))
            if (j["event"] == "requested" || j["event"] == "started") asked.push_back(j);
        EXPECT_FALSE(asked.empty()) << c.what << ": the offer's video was asked for";
        app.reset();
        fs::remove_all(dir / "data");
    }
}

// ---- the world stands still behind the screens ---------------------------------------------

TEST_F(ScreenFlow, BehindTheDeathScreenNothingInTheMatchActsSoundsOrBuzzes) {
    Save(0);
    // Bots and zombies at play for 25 s, then EXIT: 15 s on the death screen.
    Json steps = Json::array({Json{{"at", 1.5}, {"send", "start-clicked"}}, Json{{"at", 26.5}, {"send", "Exit"}}});
    ASSERT_EQ(Play(steps, 41.5), 0);
    const std::vector<Json> died = Lines("player_died");
    ASSERT_EQ(died.size(), 1u);
    const double at = died[0]["t"];
    auto after = [&](const std::string& kind) {
        std::vector<Json> out;
        for (const Json& j : Lines(kind))
            if (j["t"].get<double>() > at + 0.05) out.push_back(j);
        return out;
    };
    ASSERT_FALSE(Lines("car_spawn").empty());
    for (const char* kind : {"car_hit", "car_destroyed", "car_spawn", "zombie", "item_activated", "item_damage", "vibration", "splat"})
        EXPECT_TRUE(after(kind).empty()) << kind << ": " << after(kind).front().dump();
    for (const Json& j : after("sound")) EXPECT_FALSE(j.contains("car")) << "a car's sound: " << j.dump();

    // Still: no car and no zombie moves any more.
    Engine::Scene* scene = app->GetScene();
    ASSERT_NE(scene, nullptr);
    std::vector<std::pair<Engine::Transform*, Engine::Vec3>> before;
    for (Game::Car* car : scene->FindComponents<Game::Car>()) before.emplace_back(&car->GetTransform(), car->GetTransform().Position());
    for (Game::Zombie* z : scene->FindComponents<Game::Zombie>()) before.emplace_back(&z->GetTransform(), z->GetTransform().Position());
    ASSERT_GT(before.size(), 1u) << "bots and zombies are in the arena";
    scene->Advance(3.0f);
    for (const auto& [t, p] : before) EXPECT_LT(glm::length(t->Position() - p), 1e-3f) << t->GetEntity().Name();
}

}  // namespace
