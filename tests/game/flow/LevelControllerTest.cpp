// Loading a chosen level: background load, replacement, spawn points,
// LevelChanged, "level-loaded", "ToMenu", failures and the debug level.
#include "tests/game/flow/FlowWorld.h"

#include "engine/log/LogCapture.h"

#include <chrono>
#include <thread>

using namespace FlowTest;

namespace {

// Writes three levels with 4, 2 and 1 car spawn points, and the tests identify the loaded level by
// that count. A choice made through the level system reaches the loader, which brings the content
// in over some frames, so the tests run frames between a choice and its checks.
class LevelControllerTest : public ::testing::Test {
protected:
    TempContent content;
    void SetUp() override {
        content.WriteLevel("levels/a.json", 4);
        content.WriteLevel("levels/b.json", 2);
        content.WriteLevel("levels/debug.json", 1);
    }
};

TEST_F(LevelControllerTest, ChosenLevelReplacesThePreviousOneAndRaisesItsEvents) {
    int first = 0;
    FlowWorld w(content, {"levels/a.json", "levels/b.json"});
    // Counts apart from LevelChanged: two levels are loaded below, yet this event is expected
    // once.
    auto firstSub = w.loader->FirstLevelLoaded.Subscribe([&] { ++first; });
    std::vector<size_t> changed;
    auto sub = w.loader->LevelChanged.Subscribe([&](Game::LevelInfo& l) { changed.push_back(l.CarSpawnPoints().size()); });
    w.levels->LoadLast();
    w.Frames(3);
    Game::LevelInfo* a = w.loader->CurrentLevel();
    ASSERT_NE(a, nullptr);
    std::vector<std::string> names;
    for (auto* p : a->CarSpawnPoints()) names.push_back(p->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
    // Turns false once the level is destroyed. The plain pointer a cannot tell that and must not
    // be used after the next load.
    Engine::Ref<Game::LevelInfo> aRef(a);
    w.levels->LoadNext();
    w.Frames(3);
    EXPECT_FALSE(aRef) << "the previous level is gone";
    EXPECT_EQ(changed, (std::vector<size_t>{4, 2}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(w.ui->Raised, (std::vector<std::string>{"level-loaded", "level-loaded"}));
}

// Each pass through the levels plays an arena with its level's numbers for that pass.
TEST_F(LevelControllerTest, EachPassThroughTheLevelsTunesTheArenaWithItsOwnNumbers) {
    // The Count rule matters: the number has to run on from 0 to 5 over two levels for the pass to
    // rise. With the number restarting alongside the list, each start would look like the first
    // pass.
    FlowWorld w(content, {"levels/a.json", "levels/b.json"}, nullptr, [](FlowWorld& fw) {
        fw.levels->SetRepeating(Game::LevelRepeatingType::Restart, Game::LevelNumRepeatingType::Count, 2);
    });
    Game::Level::Pass first, second;
    first._botsAmount = 2;
    first._zombiesAmount = 10;
    second._botsAmount = 4;
    second._zombiesAmount = 20;
    second._botsStartDelay = 3;
    second._maxChanceToSpawnAggressiveBot = 0.7f;
    // The current level is still a here, so b stays without passes and serves as the comparison.
    w.levels->Current()->SetPasses({first, second});
    struct Played {
        int pass, bots, zombies;
        float delay, maxAggressive;
    };
    std::vector<Played> played;
    for (int start = 0; start < 6; ++start) {
        // Read before the number advances, since afterwards it belongs to the next start.
        // PlayedPass is then compared with it to show that the loader's level keeps the pass it
        // was chosen for.
        const int pass = w.levels->PassOf(w.levels->LevelNum());
        w.levels->LoadLast();
        w.levels->IncreaseLevelNum();
        w.Frames(3);
        const Game::LevelInfo* info = w.loader->CurrentLevel();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(w.levels->PlayedPass(), pass);
        played.push_back({pass, info->BotsAmount(), info->ZombiesAmount(), info->BotsStartDelay(), info->_maxChanceToSpawnAggressiveBot});
    }
    // a, b, a, b, a, b: a on passes 1, 2, 3 (the last entry again); b keeps its arena's own numbers.
    const int expectedPass[] = {1, 1, 2, 2, 3, 3};
    // Numbers 0 and 1 are pass 1, 2 and 3 are pass 2, 4 and 5 are pass 3.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(played[size_t(i)].pass, expectedPass[i]) << i;
    EXPECT_EQ(played[0].bots, 2);
    EXPECT_EQ(played[0].zombies, 10);
    EXPECT_EQ(played[0].delay, 0) << "left at -1: the arena's own";
    EXPECT_EQ(played[1].bots, 1) << "b has no passes";
    EXPECT_EQ(played[2].bots, 4);
    EXPECT_EQ(played[2].zombies, 20);
    EXPECT_EQ(played[2].delay, 3);
    EXPECT_FLOAT_EQ(played[2].maxAggressive, 0.7f);
    EXPECT_EQ(played[4].zombies, 20) << "later passes keep the last entry";
}

TEST_F(LevelControllerTest, ANewerChoiceStopsTheOlderLoad) {
    FlowWorld w(content, {"levels/a.json", "levels/b.json"});
    int changed = 0;
    auto sub = w.loader->LevelChanged.Subscribe([&](Game::LevelInfo&) { ++changed; });
    // No frame runs between the two choices, so the first load is still under way when the second
    // one replaces it. One LevelChanged with b's 2 spawn points shows that a did not arrive late.
    w.levels->LoadLast();
    w.levels->LoadNext();
    w.Frames(4);
    EXPECT_EQ(changed, 1);
    ASSERT_NE(w.loader->CurrentLevel(), nullptr);
    EXPECT_EQ(w.loader->CurrentLevel()->CarSpawnPoints().size(), 2u);
}

TEST_F(LevelControllerTest, ToMenuRemovesTheLevelAndWithoutOneDoesNothing) {
    FlowWorld w(content, {"levels/a.json"});
    // There is no level yet, and the normal load that follows shows that the event did no harm.
    w.ui->OnEventCame("ToMenu");
    w.Frames(1);
    w.levels->LoadLast();
    w.Frames(3);
    ASSERT_NE(w.loader->CurrentLevel(), nullptr);
    Engine::Entity& root = w.loader->CurrentLevel()->GetEntity();
    // A child added at run time, not one from the level file, watched through a reference that
    // turns false when it is destroyed.
    Engine::Ref<Engine::Entity> wreck(&w.scene.CreateEntity("Wreck", &root));
    w.ui->OnEventCame("ToMenu");
    w.Frames(1);
    EXPECT_EQ(w.loader->CurrentLevel(), nullptr);
    EXPECT_FALSE(wreck) << "what was parented to the level goes with it";
}

TEST_F(LevelControllerTest, MissingOrBrokenContentKeepsThePreviousLevelAndStartsNothing) {
    content.Write("levels/broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})");
    content.Write("levels/noinfo.json", R"({"name": "NoInfo"})");
    // Three ways to fail, in the order LoadNext meets them: a component type that does not exist,
    // a level without a LevelInfo, and a path for which no file was written.
    FlowWorld w(content, {"levels/a.json", "levels/broken.json", "levels/noinfo.json", "levels/missing.json"});
    w.levels->LoadLast();
    w.Frames(3);
    Engine::Ref<Game::LevelInfo> a(w.loader->CurrentLevel());
    ASSERT_TRUE(a);
    for (int i = 0; i < 3; ++i) {
        // A new capture for each round, so an error logged for one level cannot satisfy the check
        // for the next.
        Engine::LogCapture log;
        w.levels->LoadNext();
        w.Frames(3);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[LevelController] Level not loaded!")) << i;
        EXPECT_TRUE(a) << i;
        EXPECT_EQ(w.loader->CurrentLevel(), a.Get()) << i;
    }
    // The one entry comes from level a. A failed load raises no "level-loaded".
    EXPECT_EQ(w.ui->Raised.size(), 1u);
    // If a match is running, it is the one that began with level a, and it has sent a single
    // report.
    EXPECT_FALSE(w.game->IsGameStarted() && w.sent.size() != 1);
}

TEST_F(LevelControllerTest, DebugLevelIsCreatedAtOnce) {
    FlowWorld w(content, {"levels/a.json"});
    Engine::ContentErrors errors;
    Engine::ReadContext ctx("test", errors, w.library.get());
    Engine::Json settings = {{"_useOnlyDebugLevel", true}, {"_debugLevel", "levels/debug.json"}};
    // Feeds the settings through the loader's own Visit, so the test also depends on the two key
    // names above.
    Engine::ContentLibrary::ReadSettings(settings, ctx, [&](Engine::SettingsVisitor& v) { w.loader->Visit(v); });
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    // No frame is run before the checks, which is what proves that the debug level skips the
    // background load.
    w.levels->LoadLast();
    ASSERT_NE(w.loader->CurrentLevel(), nullptr) << "no waiting for a background load";
    EXPECT_EQ(w.loader->CurrentLevel()->CarSpawnPoints().size(), 1u);
}

TEST(LevelInfo, DifficultyRules) {
    Engine::Scene scene;
    auto& info = scene.CreateEntity("Level").AddComponent<Game::LevelInfo>();
    // The chance climbs from 0.5 by 0.1 per kill and reaches 1 at five kills. The sixth value
    // shows that it stays there.
    const float expected[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f};
    for (int s = 0; s <= 6; ++s) EXPECT_NEAR(info.GetChanceToSpawnAggressiveBot(s), expected[s], 1e-5f) << s;
    // Below the starting count the chance is 0, not the ramp's lower end. At exactly 2 kills it
    // jumps to 0.5.
    info._killsToBeginSpawnAggressiveBots = 2;
    EXPECT_EQ(info.GetChanceToSpawnAggressiveBot(0), 0.0f);
    EXPECT_EQ(info.GetChanceToSpawnAggressiveBot(1), 0.0f);
    EXPECT_NEAR(info.GetChanceToSpawnAggressiveBot(2), 0.5f, 1e-5f);
    // Start and end of the ramp are now both 2, so dividing by its length would divide by zero.
    info._killsToReachMaxChanceSpawnAggressiveBot = 2;
    EXPECT_EQ(info.GetChanceToSpawnAggressiveBot(2), 1.0f) << "a ramp of no length gives the maximum";
    for (int s = 0; s < 8; ++s) EXPECT_FALSE(info.GetIsReducedStats(s));
    // With the flag on, counts 0 to 4 get reduced stats and 5 upwards do not, even though the ramp
    // above now ends at 2.
    info._isReducedBotsStats = true;
    for (int s = 0; s < 8; ++s) EXPECT_EQ(info.GetIsReducedStats(s), s < 5) << s;
}

TEST(LevelInfo, MissingHoldersGiveEmptyListsWithAWarning) {
    Engine::LogCapture log;
    Engine::Scene scene;
    auto& level = scene.CreateEntity("Level");
    // One holder is present and the other left out, which shows that a missing one empties its own
    // list and leaves the other list alone.
    auto& holder = scene.CreateEntity("HealthSpawnPoints", &level);
    scene.CreateEntity("H0", &holder);
    auto& info = level.AddComponent<Game::LevelInfo>();
    info.Init();
    EXPECT_TRUE(info.CarSpawnPoints().empty());
    EXPECT_EQ(info.HealthSpawnPoints().size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[LevelInfo] Level 'Level' has no child 'CarSpawnPoints'"));
}

}  // namespace

namespace {

TEST_F(LevelControllerTest, WithoutFixedArrivalTheLevelComesWhenTheWorkerIsDone) {
    FlowWorld w(content, {"levels/a.json"});
    // This switch is static and so outlives the test. It is turned back on below before any check,
    // because a failed ASSERT in between would return early and leave it off for the tests that
    // follow.
    Game::AsyncTemplateLoad::SetFixedArrival(false);
    w.ui->OnEventCame("start-clicked");
    // The arrival now depends on real time, so the loop polls up to 2000 times with a sleep of at
    // least 1 ms, giving the worker two seconds or more before the test fails.
    for (int i = 0; i < 2000 && !w.game->IsGameStarted(); ++i) {
        w.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Game::AsyncTemplateLoad::SetFixedArrival(true);
    EXPECT_TRUE(w.game->IsGameStarted());
    // The check above does not end the test on failure, so at() is used: with no report it throws
    // instead of reading past the end.
    EXPECT_EQ(w.sent.at(0).Str("level"), "2");
}

}  // namespace
