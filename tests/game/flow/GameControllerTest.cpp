// The match states end to end in a scene: menu at start-up, start from
// "start-clicked", the analytics reports and the durations they carry.
#include "tests/game/flow/FlowWorld.h"

#include "engine/log/LogCapture.h"

using namespace FlowTest;

namespace {

// Gives every test here two level files with 4 and 2 car spawn points, so the spawn point count of
// the loaded level tells which one was played. Tests that send "start-clicked" take the whole path
// of number saved, level loaded and match started, while those that call StartGame directly run a
// match without waiting for a level.
class GameControllerTest : public ::testing::Test {
protected:
    TempContent content;
    void SetUp() override {
        content.WriteLevel("levels/a.json", 4);
        content.WriteLevel("levels/b.json", 2);
    }
};

TEST_F(GameControllerTest, StartUpGoesToTheMenuWithoutAnyReport) {
    int menus = 0, starts = 0;
    // Declared outside the callback so that the subscriptions outlast it.
    Engine::Subscription m, s;
    // Start-up itself raises MovedToMenu, so the counters are hooked in the callback that runs
    // while the world is set up. Subscribing after this line would miss the event and leave menus
    // at 0.
    FlowWorld w(content, {"levels/a.json", "levels/b.json"}, nullptr, [&](FlowWorld& fw) {
        m = fw.game->MovedToMenu.Subscribe([&] { ++menus; });
        s = fw.game->Stopped.Subscribe([&] { ++starts; });
    });
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(w.sent.empty());
    EXPECT_FALSE(w.game->IsGameStarted());
    EXPECT_EQ(w.scene.GetTime().TargetFrameRate(), 60);
}

TEST_F(GameControllerTest, StartClickedOnAFreshInstallPlaysTheFirstLevelAndReportsTheNextNumber) {
    FlowWorld w(content, {"levels/a.json", "levels/b.json"});
    int changed = 0;
    auto sub = w.loader->LevelChanged.Subscribe([&](Game::LevelInfo&) { ++changed; });
    w.ui->OnEventCame("start-clicked");
    // The default of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(w.prefs->GetInt("saved_level_raw", -1), 1) << "progress is saved when a level starts";
    EXPECT_EQ(w.prefs->GetInt("saved_level_num", -1), 1);
    EXPECT_FALSE(w.game->IsGameStarted()) << "the content arrives later";
    // The match starts when the level has arrived, and three frames are enough for that here.
    w.Frames(3);
    ASSERT_TRUE(w.game->IsGameStarted());
    EXPECT_EQ(changed, 1);
    ASSERT_NE(w.loader->CurrentLevel(), nullptr);
    EXPECT_EQ(w.loader->CurrentLevel()->CarSpawnPoints().size(), 4u) << "level a was played";
    ASSERT_EQ(w.Names(), std::vector<std::string>{"level_start"});
    // The report carries the number after the advance: level a has number 0, the start moves it to
    // 1, and the displayed text is one higher again, hence "2" beside a raw_level of 1.
    EXPECT_EQ(w.sent[0].Str("level"), "2");
    EXPECT_EQ(w.sent[0].Int("raw_level"), 1);
    EXPECT_EQ(w.sent[0].params.Items()[0].first, "level");
}

TEST_F(GameControllerTest, MoveToMenuDuringAMatchReportsALossBeforeTheMenu) {
    FlowWorld w(content, {"levels/a.json"});
    std::vector<std::string> order;
    auto s1 = w.game->Stopped.Subscribe([&] { order.push_back("Stopped"); });
    auto s2 = w.game->MovedToMenu.Subscribe([&] { order.push_back("MovedToMenu"); });
    w.ui->OnEventCame("start-clicked");
    w.Frames(3);
    ASSERT_TRUE(w.game->IsGameStarted());
    // Set by hand, with no car destroyed, so the 3 in the report shows that the counter is read
    // when the match ends.
    w.kills->KillsAmount = 3;
    w.game->MoveToMenu();
    EXPECT_EQ(order, (std::vector<std::string>{"Stopped", "MovedToMenu"}));
    ASSERT_EQ(w.Names(), (std::vector<std::string>{"level_start", "level_finish"}));
    const SentEvent& f = w.sent[1];
    std::vector<std::string> keys;
    for (auto& [k, v] : f.params.Items()) keys.push_back(k);
    // Compares the order of the parameters as well as their presence, so adding or moving one in
    // the report breaks this line.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "result", "raw_level", "time", "kills", "progress"}));
    EXPECT_EQ(f.Str("result"), "lose");
    EXPECT_EQ(f.Int("kills"), 3);
    EXPECT_EQ(f.Int("progress"), 0);
    // In the menu already: only the menu event again.
    order.clear();
    w.game->MoveToMenu();
    EXPECT_EQ(order, std::vector<std::string>{"MovedToMenu"});
    // No match was running at the second call, so no further level_finish joins the two reports.
    EXPECT_EQ(w.sent.size(), 2u);
}

TEST_F(GameControllerTest, ReturnToMenuEndsTheMatchThenTakesTheLevelAway) {
    FlowWorld w(content, {"levels/a.json"});
    std::vector<std::string> order;
    auto s1 = w.game->Stopped.Subscribe([&] { order.push_back("Stopped"); });
    auto s2 = w.game->MovedToMenu.Subscribe([&] { order.push_back("MovedToMenu"); });
    // Puts the UI event into the same list as the controller's signals, which makes the order
    // between the two sources visible: the match has to be over before the level is told to go.
    w.ui->AddHandler("ToMenu", [&] { order.push_back("ToMenu"); });
    w.ui->OnEventCame("start-clicked");
    w.Frames(3);
    ASSERT_TRUE(w.game->IsGameStarted());
    w.game->ReturnToMenu();
    EXPECT_EQ(order, (std::vector<std::string>{"Stopped", "MovedToMenu", "ToMenu"}));
    EXPECT_EQ(w.ui->Raised.back(), "ToMenu");
    ASSERT_EQ(w.Names(), (std::vector<std::string>{"level_start", "level_finish"}));
    EXPECT_EQ(w.sent[1].Str("result"), "lose");
    // The removal gets a frame to take effect before the level is looked for.
    w.Frames(1);
    EXPECT_EQ(w.loader->CurrentLevel(), nullptr);
}

// A half goes to the even neighbour: 10 frames of 0.25 s are 2.5 s and give 2, while 14 are 3.5 s
// and give 4. The counts 749 and 751 lie just beside 12.5 s and must still round to the nearest,
// 12 and 13.
TEST_F(GameControllerTest, DurationsRoundHalvesToEven) {
    struct Case {
        int frames;
        float frame;  // s
        int expected;
    } cases[] = {
        {10, 0.25f, 2}, {14, 0.25f, 4}, {50, 0.25f, 12}, {54, 0.25f, 14},  // exact binary steps
        // 1/60 s is a hair over as a float: 750 of them are 12.5 s all the same.
        {750, 1.0f / 60, 12}, {810, 1.0f / 60, 14}, {150, 1.0f / 60, 2}, {749, 1.0f / 60, 12}, {751, 1.0f / 60, 13},
        {375, 1.0f / 30, 12}, {1500, 1.0f / 120, 12},
    };
    // A late start exposes lost precision. Near 5000 s single-precision values are about 0.00049
    // apart, so a clock summed in them would advance about 0.0166 s per 1/60 s frame, and 810
    // frames would come to 13.45 s and give 13 instead of 14.
    for (float clock : {0.0f, 3.0f, 100.0f, 5000.0f}) {  // where the session's clock stands at the start
        for (const auto& c : cases) {
            FlowWorld w(content, {"levels/a.json"});
            if (clock > 0) w.scene.Advance(clock, 0.25f);
            // Started directly, so the ticks of the loop below are the whole match and no loading
            // frames enter the duration.
            w.game->StartGame();
            for (int i = 0; i < c.frames; ++i) w.scene.Tick(c.frame);
            w.game->StopGame();
            EXPECT_EQ(w.sent.back().Int("time"), c.expected) << c.frames << " frames of " << c.frame << " s from " << clock << " s";
        }
    }
}

TEST_F(GameControllerTest, SecondChanceRestartsAfterAFifthOfASecondAndTheClockWithIt) {
    FlowWorld w(content, {"levels/a.json"});
    int secondChances = 0, starts = 0;
    auto s1 = w.game->SecondChanceStarted.Subscribe([&] { ++secondChances; });
    auto s2 = w.game->Started.Subscribe([&] { ++starts; });
    w.game->StartGame();
    // Two seconds in the first match, which must not show up in the second match's duration.
    for (int i = 0; i < 8; ++i) w.scene.Tick(0.25f);
    w.game->StopGame();
    w.game->RaiseSecondChance();
    EXPECT_EQ(secondChances, 1);
    EXPECT_FALSE(w.game->IsGameStarted());
    w.scene.Advance(0.1f);
    EXPECT_FALSE(w.game->IsGameStarted());
    // Brings the wait to 0.25 s, past the fifth of a second that 0.1 s had not reached.
    w.scene.Advance(0.15f);
    EXPECT_TRUE(w.game->IsGameStarted());
    EXPECT_EQ(starts, 2);
    // Five seconds of play. A clock that ran on from the first match would report at least 7.
    for (int i = 0; i < 20; ++i) w.scene.Tick(0.25f);
    w.game->StopGame();
    EXPECT_EQ(w.Names(), (std::vector<std::string>{"level_start", "level_finish", "level_start", "level_finish"}));
    // A second chance repeats the level: the number moves on with "start-clicked", not with a
    // restart.
    EXPECT_EQ(w.sent[2].Str("level"), w.sent[0].Str("level"));
    EXPECT_EQ(w.sent[3].Int("time"), 5);
}

TEST_F(GameControllerTest, AFullProgressWinsTheRunningMatchOnceAndALossKeepsNoProgress) {
    FlowWorld w(content, {"levels/a.json"});
    std::vector<std::string> order;
    auto s1 = w.game->LevelCompleted.Subscribe([&] {
        order.push_back("LevelCompleted");
        EXPECT_FALSE(w.game->IsGameStarted()) << "the match is over when the win is told";
        EXPECT_EQ(w.Names().back(), "level_start") << "the win comes before its report";
    });
    auto s2 = w.game->Stopped.Subscribe([&] { order.push_back("Stopped"); });
    auto s3 = w.ui->EventCame.Subscribe([&](const std::string& name) { order.push_back(name); });
    // Makes 3 the full amount, so 2 leaves the match running and 3 wins it.
    w.progress->SetupLevel(3);
    w.progress->SetAmount(3);  // outside a match a full progress wins nothing
    EXPECT_TRUE(order.empty());
    w.game->StartGame();
    w.kills->KillsAmount = 2;
    w.progress->SetAmount(2);
    EXPECT_TRUE(w.game->IsGameStarted());
    w.progress->SetAmount(3);
    w.progress->SetAmount(4);  // reached again after the match ended: no second win
    EXPECT_EQ(order, (std::vector<std::string>{"level-completed", "LevelCompleted", "Stopped"}));
    EXPECT_TRUE(w.game->LastMatchWon());
    ASSERT_EQ(w.Names(), (std::vector<std::string>{"level_start", "level_finish"}));
    EXPECT_EQ(w.sent[1].Str("result"), "win");
    EXPECT_EQ(w.sent[1].Int("progress"), 100);
    EXPECT_EQ(w.sent[1].Int("kills"), 2);
    // The second match gets no progress of its own and is stopped by hand, so it must count as
    // lost although the match before it was won. Its reports are entries 2 and 3.
    w.game->StartGame();
    w.game->StopGame();
    EXPECT_FALSE(w.game->LastMatchWon());
    EXPECT_EQ(w.sent[3].Str("result"), "lose");
    EXPECT_EQ(w.sent[3].Int("progress"), 0);
}

TEST_F(GameControllerTest, HandlersOfADestroyedControllerAreNotCalled) {
    FlowWorld w(content, {"levels/a.json"});
    w.scene.Destroy(*w.game);
    w.Frames(1);
    // With a live controller this event would save level number 1 and lead to a level_start
    // report, so the number staying 0 shows that the handler went with the controller.
    w.ui->OnEventCame("start-clicked");
    w.ui->OnEventCame("level-loaded");
    w.Frames(3);
    EXPECT_TRUE(w.sent.empty());
    EXPECT_EQ(w.levels->RawLevelNum(), 0);
}

}  // namespace
