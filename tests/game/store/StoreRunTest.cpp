// A player's visit to the garage and the store in the real game, headless and
// scripted: buy a random car with 1,000 coins, swipe to the second page and
// back, pick the car, drive it, and find it still owned and selected after a
// restart.
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApp.h"
#include "game/flow/InterstitialController.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/skins/CarSkin.h"
#include "libs/skinsystem/SkinSystem.h"
#include "tests/common/HeadlessGameTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Each test starts from a save written before the game opens, runs a timed script of clicks and
// drags to its end, and then reads the recorded trace and the app's services.
class StoreRun : public WyTest::HeadlessGameTest {
protected:
    void SetUp() override {
        // A player on the second level (the garage button is there) with 1,000 coins.
        fs::create_directories(dir / "data");
        // The store is a local, so it is released when SetUp returns, before a GameApp opens the
        // same data.
        auto prefs = Engine::PrefsStore::Open(dir / "data" / "prefs.sqlite");
        prefs->SetInt("saved_level_raw", 1);
        prefs->SetInt("saved_level_num", 1);
        prefs->SetFloat("Currency_Soft", 1000);
        prefs->SetInt("privacy_viewed", 1);
    }
    // The pointer comes from the running app's container, so ask again for each new GameApp and do
    // not keep it past the app's life.
    static Velmor::SkinSystem::SkinSystem* Garage(Game::GameApp& app) {
        return app.GetScene()->GetContainer().Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    }
};

// Three runs share one data folder. Each app lives in its own block, so it is destroyed before the
// next one starts, and only what was saved passes between them. The won id is kept outside the
// blocks to compare across runs.
TEST_F(StoreRun, BuySwipeBackPickDriveAndKeepIt) {
    Engine::LogCapture log(false);
    std::string won;
    {
        Game::GameApp app(Options(R"({"seed": 7, "end_at": 8, "steps": [
            {"at": 1.0, "click": "GarageButton"}, {"at": 2.0, "click": "StoreButton"},
            {"at": 3.0, "click": "RandomButton"},
            {"at": 5.0, "drag": [0.8, 0.2], "seconds": 0.3},
            {"at": 7.0, "click": "StorePrevButton"}]})"));
        ASSERT_EQ(app.Run(), 0);
        // Holds every store event at first. The highlights are collected before erase_if drops all
        // but the purchase, so these steps cannot change places.
        auto bought = Of(Trace(), "store");
        std::vector<std::string> highlights;
        for (const Json& j : bought)
            if (j["event"] == "highlight") highlights.push_back(j["skin"]);
        std::erase_if(bought, [](const Json& j) { return j["event"] != "bought"; });
        ASSERT_EQ(bought.size(), 1u);
        won = bought[0]["skin"];
        EXPECT_EQ(bought[0]["price"], 100) << "one car owned: the garage's first price";
        EXPECT_EQ(bought[0]["owned"], true);
        ASSERT_EQ(highlights.size(), 5u) << "four other locked cars of the first page, then the won one";
        EXPECT_EQ(highlights.back(), won);
        bool paid = false;
        // 1000 coins less the price of 100 leave 900. The flag gathers over all records because
        // others, such as the loading of the coins, may stand in the trace too.
        for (const Json& j : Of(Trace(), "currency")) paid |= j["type"] == "Soft" && j["delta"] == -100 && j["amount"] == 900;
        EXPECT_TRUE(paid);
        EXPECT_EQ(Of(Trace(), "sound", "RandomCar").size(), 1u) << "the random purchase has a sound of its own";
        bool reward = false;
        for (const Json& j : Of(Trace(), "reward")) reward |= j["source"] == "store" && j.value("skin", "") == won;
        EXPECT_TRUE(reward);
        std::vector<int> pages;
        for (const Json& j : Of(Trace(), "ui"))
            if (j["name"] == "store_page") pages.push_back(j["page"]);
        EXPECT_EQ(pages, (std::vector<int>{0, 1, 0})) << "opened on the first page, the swipe settled on the second, the button went back";
        std::vector<std::string> views;
        for (const Json& j : Of(Trace(), "view"))
            if (j["state"] == "shown") views.push_back(j["name"]);
        EXPECT_NE(std::find(views.begin(), views.end(), "GarageView"), views.end());
        EXPECT_NE(std::find(views.begin(), views.end(), "StoreView"), views.end());
        EXPECT_EQ(Garage(app)->Current()->Id(), won) << "the highlight landed and selected it";
    }
    // The script of this run is built around the won id: the tile's name is "Tile_" plus that id,
    // so it taps whichever car the first run drew. The arrow click before it moves the garage on
    // from the car it opened with.
    std::string carName;
    {
        // Back in the store, the player taps the car, goes back to the menu and starts.
        Game::GameApp app(Options(R"({"seed": 8, "end_at": 9, "steps": [
            {"at": 1.0, "click": "GarageButton"}, {"at": 1.5, "click": "GarageRightArrow"},
            {"at": 2.0, "click": "StoreButton"}, {"at": 3.0, "click": "Tile_)" + won + R"("},
            {"at": 3.5, "click": "StoreBackButton"}, {"at": 4.0, "click": "GarageBackButton"},
            {"at": 5.0, "click": "StartButton"}]})"));
        ASSERT_EQ(app.Run(), 0);
        EXPECT_EQ(Garage(app)->Current()->Id(), won);
        auto* cars = app.GetScene()->GetContainer().Resolve<Game::CarsHolder>();
        ASSERT_TRUE(cars && cars->Player());
        carName = cars->Player()->GetEntity().Name();
        auto* skin = dynamic_cast<Game::CarSkin*>(Garage(app)->Current());
        ASSERT_NE(skin, nullptr);
        Json car;
        // The expected name is read from the car's own content file, so renaming a car there does
        // not break the test.
        std::ifstream(std::string(WY_SOURCE_DIR "/content/") + skin->SkinObject().Path()) >> car;
        EXPECT_EQ(carName, car["name"]) << "the player drives the bought car";
        bool spawned = false;
        // The player flag is checked with the name, as a rival could be driving the same car.
        for (const Json& j : Of(Trace(), "car_spawn")) spawned |= j["player"] == true && j["car"] == carName;
        EXPECT_TRUE(spawned);
    }
    {
        // No steps are scripted, so the selection and the ownership can come only from what the
        // earlier runs saved.
        Game::GameApp app(Options(R"({"seed": 9, "end_at": 1, "steps": []})"));
        ASSERT_EQ(app.Run(), 0);
        EXPECT_EQ(Garage(app)->Current()->Id(), won) << "a restart keeps it selected";
        EXPECT_TRUE(Garage(app)->Current()->IsAvailable()) << "and owned";
    }
}

// A drag that starts on a button must end as a swipe. If it also counted as a click, the trace
// would show a purchase or an ad request.
TEST_F(StoreRun, SwipesOverTheButtonsClickNothingAndEveryFlickTurnsOnePage) {
    Engine::LogCapture log(false);
    // Swipes that start on RANDOM CAR (left) and on WATCH AD (right), then two quick
    // flicks left over the cars, the second while the first still waits to settle.
    Game::GameApp app(Options(R"({"seed": 7, "end_at": 7, "steps": [
        {"at": 1.0, "click": "GarageButton"}, {"at": 2.0, "click": "StoreButton"},
        {"at": 3.0, "drag": "RandomButton", "to": 0.05},
        {"at": 4.0, "drag": "AddCoinsButton", "to": 0.95},
        {"at": 5.0, "drag": [0.8, 0.6], "seconds": 0.1}, {"at": 5.25, "drag": [0.8, 0.6], "seconds": 0.1}]})"));
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "every drag found its button";
    EXPECT_TRUE(Of(Trace(), "store").empty()) << "no car bought";
    EXPECT_TRUE(Of(Trace(), "ad").empty()) << "no video asked for";
    // The one Soft change allowed is the 1000 from the save. A purchase at -100 or a video at 75
    // would fail here.
    for (const Json& j : Of(Trace(), "currency")) EXPECT_FALSE(j["type"] == "Soft" && j["delta"] != 1000) << "only the coins loaded: " << j.dump();
    std::vector<int> pages;
    for (const Json& j : Of(Trace(), "ui"))
        if (j["name"] == "store_page") pages.push_back(j["page"]);
    // The list starts with the opening page 0. The left drag gives 1, the right drag 0 and the
    // first flick 1. The second flick has no page further on, so it adds no entry.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 0, 1})) << "each swipe turned the page; the two flicks end on the last page";
}

TEST_F(StoreRun, AVideoWatchedToTheEndPaysItsCoins) {
    Engine::LogCapture log(false);
    // The close button is clicked 17 seconds after the request, which leaves the video time to
    // play out. Closing and the payment need the last second before the run ends.
    Game::GameApp app(Options(R"({"seed": 3, "end_at": 21, "steps": [
        {"at": 1.0, "click": "GarageButton"}, {"at": 2.0, "click": "StoreButton"},
        {"at": 3.0, "click": "AddCoinsButton"}, {"at": 20.0, "click": "AdCloseButton"}]})"));
    ASSERT_EQ(app.Run(), 0);
    std::vector<std::string> ads;
    for (const Json& j : Of(Trace(), "ad")) ads.push_back(j["placement"].get<std::string>() + " " + j["event"].get<std::string>());
    // The whole list is compared, so a missing step, a second request or another order fails.
    EXPECT_EQ(ads, (std::vector<std::string>{"get_soft requested", "get_soft started", "get_soft finished"}));
    bool paid = false, rewarded = false;
    // 1000 saved coins plus the 75 of the video make 1075; the reward record has to name the same
    // 75.
    for (const Json& j : Of(Trace(), "currency")) paid |= j["type"] == "Soft" && j["delta"] == 75 && j["amount"] == 1075;
    for (const Json& j : Of(Trace(), "reward")) rewarded |= j["source"] == "store" && j["coins"] == 75;
    EXPECT_TRUE(paid);
    EXPECT_TRUE(rewarded);
    auto* pacing = app.GetScene()->GetContainer().Resolve<Game::InterstitialController>();
    ASSERT_NE(pacing, nullptr);
    // The video was asked for at second 3, so a stamp from watching it cannot be earlier than
    // that.
    EXPECT_GE(pacing->LastTimestamp(), 3.0f) << "the watched video restarts the ads' cooldown";
}

}  // namespace
