// Level choice and the saved progress: the repeating rules, the saved number
// beyond the list, going back, the debug and onboarding levels.
#include "tests/game/flow/FlowWorld.h"

#include "engine/log/LogCapture.h"
#include "game/flow/ConditionChecker.h"

#include <functional>
#include <limits>

using namespace FlowTest;
using Game::LevelNumRepeatingType;
using Game::LevelRepeatingType;

namespace {

// A condition the test can switch by hand, used to decide whether the onboarding level is due.
class Onboarding : public Game::ConditionChecker {
    WY_COMPONENT(Onboarding)
public:
    bool CheckCondition() override { return due; }
    bool due = true;
};

// Holds the helpers for tests that look at which level is chosen, not at its content, so no level
// files are written. A choice is heard through LevelLoaded as soon as it is made, which is why no
// frames are run either.
class LevelSystemTest : public ::testing::Test {
protected:
    TempContent content;
    // Paths(3) gives levels/l0.json to levels/l2.json, so the digit in a path is the level's index
    // in the list.
    std::vector<std::string> Paths(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back("levels/l" + std::to_string(i) + ".json");
        return out;
    }
    /// The level chosen by each of `starts` match starts (LoadLast then IncreaseLevelNum).
    static std::vector<std::string> Starts(FlowWorld& w, int starts) {
        std::vector<std::string> ids;
        // Declared after ids, so the subscription ends before the list it writes to is destroyed.
        auto sub = w.levels->LevelLoaded.Subscribe([&](Game::Level& l) { ids.push_back(l.Id()); });
        for (int i = 0; i < starts; ++i) {
            // The order is that of a real start: play the current level, then advance. One start
            // on a new install returns l0 and leaves the number at 1.
            w.levels->LoadLast();
            w.levels->IncreaseLevelNum();
        }
        return ids;
    }
    // Builds paths in the same form as Paths, but for chosen indices in any order, so expected
    // choices can be written as numbers.
    static std::vector<std::string> Ids(std::initializer_list<int> indices) {
        std::vector<std::string> out;
        for (int i : indices) out.push_back("levels/l" + std::to_string(i) + ".json");
        return out;
    }
};

TEST_F(LevelSystemTest, FreshInstallStartsAtTheFirstLevelAndSavesTheNext) {
    FlowWorld w(content, Paths(3));
    EXPECT_EQ(w.levels->RawLevelNum(), 0);
    EXPECT_EQ(w.levels->LevelNum(), 0);
    EXPECT_EQ(w.levels->LevelNumPretty(), "1");
    EXPECT_EQ(Starts(w, 1), Ids({0}));
    EXPECT_EQ(w.prefs->GetInt("saved_level_raw"), 1);
    EXPECT_EQ(w.prefs->GetInt("saved_level_num"), 1);
    // Other code reaches the system through the scene's container, which must hand out this same
    // object.
    EXPECT_EQ(w.scene.GetContainer().Resolve<Game::LevelSystem>(), w.levels);
}

// Restart goes back to index 0 after the last level. Last repeats the final group, whose start is
// the last index rounded down to a multiple of the window: 24 with a window of 10 gives 20 to 24,
// 19 gives 10 to 19, and 4 gives the whole list.
TEST_F(LevelSystemTest, RepeatingRulesPastTheEndOfTheList) {
    struct Case {
        int count;
        LevelRepeatingType rule;
        int window;
        int skip;  // starts before the ones compared
        std::vector<int> expected;
    } cases[] = {
        {5, LevelRepeatingType::Restart, 10, 4, {4, 0, 1}},
        {20, LevelRepeatingType::Last, 10, 19, {19, 10, 11}},
        {25, LevelRepeatingType::Last, 10, 24, {24, 20, 21, 22, 23, 24, 20}},
        {5, LevelRepeatingType::Last, 10, 4, {4, 0, 1}},
    };
    for (const Case& c : cases) {
        // A new store for each case, so the progress of one case does not carry into the next. It
        // is declared before the world that uses it and so outlives it.
        auto store = Engine::PrefsStore::OpenInMemory();
        FlowWorld w(content, Paths(c.count), store.get(),
                    [&](FlowWorld& fw) { fw.levels->SetRepeating(c.rule, LevelNumRepeatingType::Count, c.window); });
        // Moves the progress to the last level of the list. The choices made on the way are not
        // compared.
        Starts(w, c.skip);
        std::vector<std::string> expected;
        for (int i : c.expected) expected.push_back("levels/l" + std::to_string(i) + ".json");
        EXPECT_EQ(Starts(w, static_cast<int>(c.expected.size())), expected) << c.count << " levels, window " << c.window;
    }
}

// Five starts use up five levels, so the raw number wraps to 0 under both rules. The displayed
// number comes from the other counter, which is 5 under Count, shown as "6", and 0 under Restart,
// shown as "1".
TEST_F(LevelSystemTest, LevelNumberKeepsCountingOrRestartsWithTheList) {
    struct Case {
        LevelNumRepeatingType rule;
        const char* pretty;
        int savedNum;
    } cases[] = {{LevelNumRepeatingType::Count, "6", 5}, {LevelNumRepeatingType::Restart, "1", 0}};
    for (const Case& c : cases) {
        auto store = Engine::PrefsStore::OpenInMemory();
        FlowWorld w(content, Paths(5), store.get(),
                    [&](FlowWorld& fw) { fw.levels->SetRepeating(LevelRepeatingType::Restart, c.rule, 10); });
        Starts(w, 5);
        EXPECT_EQ(w.levels->RawLevelNum(), 0);
        EXPECT_EQ(w.levels->LevelNumPretty(), c.pretty);
        EXPECT_EQ(store->GetInt("saved_level_raw", -1), 0) << c.pretty;
        EXPECT_EQ(store->GetInt("saved_level_num", -1), c.savedNum) << c.pretty;
    }
}

// A raw number of 7 on three levels becomes 7 mod 3 = 1, while the displayed number stays at 8. In
// the second case the raw 2 fits and is kept, although working it out from 7 would give 1, so the
// two keys must be read separately.
TEST_F(LevelSystemTest, SavedPairIsReadFromItsOwnKeysAndMappedOntoAShorterList) {
    struct Case {
        int savedRaw, savedNum;
        int raw;
        const char* pretty;
    } cases[] = {
        {7, 7, 1, "8"},  // beyond the list: mapped by the rule
        {2, 7, 2, "8"},  // saved after wrapping a longer list: the pair differs
    };
    for (const Case& c : cases) {
        auto store = Engine::PrefsStore::OpenInMemory();
        store->SetInt("saved_level_raw", c.savedRaw);
        store->SetInt("saved_level_num", c.savedNum);
        FlowWorld w(content, Paths(3), store.get());
        EXPECT_EQ(w.levels->RawLevelNum(), c.raw) << c.savedRaw << "/" << c.savedNum;
        EXPECT_EQ(w.levels->LevelNumPretty(), c.pretty) << c.savedRaw << "/" << c.savedNum;
        EXPECT_EQ(Starts(w, 1), Ids({c.raw})) << c.savedRaw << "/" << c.savedNum;
    }
}

TEST_F(LevelSystemTest, LoadPrevStopsAtTheFirstLevel) {
    FlowWorld w(content, Paths(3));
    std::vector<std::string> ids;
    auto sub = w.levels->LevelLoaded.Subscribe([&](Game::Level& l) { ids.push_back(l.Id()); });
    // At the first level there is nothing to go back to, so the same level is loaded again and the
    // numbers stay at 0 instead of going negative.
    w.levels->LoadPrev();
    EXPECT_EQ(ids, Ids({0}));
    EXPECT_EQ(w.levels->RawLevelNum(), 0);
    EXPECT_EQ(w.levels->LevelNum(), 0);
    w.levels->LoadNext();
    w.levels->LoadNext();
    w.levels->LoadPrev();
    EXPECT_EQ(ids, Ids({0, 1, 2, 1}));
    // Going back is saved too, so a restart would resume at the level last returned to.
    EXPECT_EQ(w.prefs->GetInt("saved_level_raw"), 1);
}

TEST_F(LevelSystemTest, DebugLevelIsAlwaysChosenWhileTheNumbersStillAdvance) {
    FlowWorld w(content, Paths(3), nullptr,
                [](FlowWorld& fw) { fw.levels->SetDebugLevel(true, fw.MakeLevel("levels/debug.json")); });
    // The files are ignored by the choice but not by the count: both starts play the debug level
    // and still bring the number to 2.
    EXPECT_EQ(Starts(w, 2), (std::vector<std::string>{"levels/debug.json", "levels/debug.json"}));
    EXPECT_EQ(w.levels->RawLevelNum(), 2);
    EXPECT_EQ(w.prefs->GetInt("saved_level_raw"), 2);
}

TEST_F(LevelSystemTest, OnboardingLevelWhileDueThenTheAdvancedRegularLevel) {
    // A plain pointer into a component that belongs to the scene, valid as long as the world is.
    Onboarding* checker = nullptr;
    FlowWorld w(content, Paths(3), nullptr, [&](FlowWorld& fw) {
        checker = &fw.scene.CreateEntity("Onboarding").AddComponent<Onboarding>();
        fw.levels->SetOnboarding(true, fw.MakeLevel("levels/onboarding.json"), checker);
    });
    EXPECT_EQ(Starts(w, 2), (std::vector<std::string>{"levels/onboarding.json", "levels/onboarding.json"}));
    // The two onboarding starts have already moved the number to 2, so the first regular level is
    // l2, and l0 and l1 are passed over.
    checker->due = false;
    EXPECT_EQ(Starts(w, 1), Ids({2}));
}

TEST_F(LevelSystemTest, RunTimeCopiesShareTheStoredLevelsLoad) {
    FlowWorld w(content, Paths(2));
    ASSERT_NE(w.levels->Current(), nullptr);
    // Stands for the copies made while playing. A request made through the copy must be visible on
    // the stored level, or the same content would be loaded twice.
    Game::Level copy(*w.levels->Current());
    ASSERT_TRUE(copy.LevelReference().Request(*w.library));
    EXPECT_TRUE(w.levels->Current()->LevelReference().IsRequested());
}

}  // namespace

// A damaged or foreign stored level number (too large to count on from, below
// zero, another type) starts progress again with one warning naming the key,
// and the pair is written back together.
TEST_F(LevelSystemTest, BadStoredLevelNumberStartsAgainWithAWarning) {
    // Pairs the key that is damaged with the code that damages it. The warning has to name this
    // key and not its partner.
    struct Case {
        const char* badKey;
        std::function<void(Engine::PrefsStore&)> store;
    } cases[] = {
        {"saved_level_num", [](Engine::PrefsStore& s) { s.SetInt("saved_level_num", std::numeric_limits<int>::max()); }},
        {"saved_level_num", [](Engine::PrefsStore& s) { s.SetString("saved_level_num", "seven"); }},
        {"saved_level_raw", [](Engine::PrefsStore& s) { s.SetInt("saved_level_raw", -5); }},
        {"saved_level_raw", [](Engine::PrefsStore& s) { s.SetFloat("saved_level_raw", 2.5f); }},
    };
    for (const Case& c : cases) {
        auto store = Engine::PrefsStore::OpenInMemory();
        // Both keys get a good value first and one is then spoiled, so the partner's 2 is valid
        // when it is read and must still be dropped.
        store->SetInt("saved_level_raw", 2);
        store->SetInt("saved_level_num", 2);
        c.store(*store);
        // Opened before the world, since the stored numbers are read while the world is built and
        // the warning would otherwise be missed.
        Engine::LogCapture log;
        FlowWorld w(content, Paths(3), store.get());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << c.badKey;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, std::string("Stored '") + c.badKey + "'")) << c.badKey;
        EXPECT_EQ(w.levels->RawLevelNum(), 0);
        EXPECT_EQ(w.levels->LevelNumPretty(), "1");
        // Both keys are checked whichever was bad: a 0 beside a leftover 2 would be a pair that
        // does not belong together.
        EXPECT_EQ(store->GetInt("saved_level_raw", -1), 0);
        EXPECT_EQ(store->GetInt("saved_level_num", -1), 0);
    }
}

namespace {

// The headless --level run: every start plays the chosen level, past the end of the list by its rule.
TEST_F(LevelSystemTest, PlayFromMakesEveryStartPlayTheChosenLevel) {
    FlowWorld w(content, Paths(3));
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i) {
        // Repeated in each round because the start after it advances the number. Without it the
        // second round would play l2.
        w.levels->PlayFrom(1);
        auto more = Starts(w, 1);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    EXPECT_EQ(ids, Ids({1, 1}));
    w.levels->PlayFrom(4);  // restarts with the list: the second level again
    EXPECT_EQ(w.prefs->GetInt("saved_level_raw"), 1);
    // The pair differs: the number asked for stays 4, while the raw one is mapped to 4 mod 3 = 1.
    // Both are stored at once, before any start.
    EXPECT_EQ(w.prefs->GetInt("saved_level_num"), 4);
    EXPECT_EQ(Starts(w, 1), Ids({1}));
}

// Whoever hears of a new level number (the menu, the trace) finds the pair
// already stored: a crash right after an announcement keeps what it showed.
TEST_F(LevelSystemTest, EveryChangeIsStoredBeforeItIsAnnounced) {
    struct Case {
        const char* name;
        std::function<void(Game::LevelSystem&)> change;
    } cases[] = {
        {"start", [](Game::LevelSystem& l) { l.IncreaseLevelNum(); }},
        {"next", [](Game::LevelSystem& l) { l.LoadNext(); }},
        {"play from", [](Game::LevelSystem& l) { l.PlayFrom(4); }},
    };
    for (const auto& c : cases) {
        // A new world for each case, so every change begins at 0/0: one start or one step gives
        // "1/1", and playing from 4 gives "4/1".
        FlowWorld w(content, Paths(3));
        std::vector<std::string> heard;
        // Reads the store from inside the announcement. If the event came before the save, the old
        // pair would be recorded here.
        auto sub = w.levels->LevelNumChanged.Subscribe([&] {
            heard.push_back(std::to_string(w.prefs->GetInt("saved_level_num")) + "/" +
                            std::to_string(w.prefs->GetInt("saved_level_raw")));
        });
        c.change(*w.levels);
        const std::string now = std::to_string(w.levels->LevelNum()) + "/" + std::to_string(w.levels->RawLevelNum());
        // Comparing with a list of one entry also proves that a change is announced once.
        EXPECT_EQ(heard, std::vector<std::string>{now}) << c.name;
    }
}

// The number shown never grows past what the next start reads back, wherever
// it was set from (the command line's --level included).
TEST_F(LevelSystemTest, TheLevelNumberStaysWithinWhatTheNextStartReadsBack) {
    auto store = Engine::PrefsStore::OpenInMemory();
    constexpr int MAX = Game::LevelSystem::MAX_STORED_LEVEL_NUM;
    {
        // The inner block ends the first session before the second one opens the same store, as a
        // restart would.
        FlowWorld w(content, Paths(3), store.get());
        w.levels->PlayFrom(std::numeric_limits<int>::max());
        EXPECT_EQ(w.levels->LevelNum(), MAX);
        // One below the limit, so the first of the three starts reaches it and the other two must
        // leave it there.
        w.levels->PlayFrom(MAX - 1);
        Starts(w, 3);
        EXPECT_EQ(w.levels->LevelNum(), MAX);
    }
    // Opened after the first session has closed, so the count covers the second start alone.
    Engine::LogCapture log;
    FlowWorld again(content, Paths(3), store.get());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0) << "the stored number is one a start accepts";
    EXPECT_EQ(again.levels->LevelNum(), MAX);
}

// A pair the store refused (a full disk) is not the stored one: the trace announces only stored pairs.
TEST_F(LevelSystemTest, APairTheStoreRefusedIsNotTakenForAStoredOne) {
    FlowWorld w(content, Paths(3));
    EXPECT_TRUE(w.levels->IsStored());
    // Writes are refused from here on. The number in memory still advances, but the pair must stop
    // counting as stored.
    w.prefs->SimulateFailureForTest(true);
    Engine::LogCapture log;
    w.levels->IncreaseLevelNum();
    EXPECT_FALSE(w.levels->IsStored());
    w.prefs->SimulateFailureForTest(false);
    // One accepted write is enough to catch up, since it stores the current pair and not just the
    // latest step.
    w.levels->IncreaseLevelNum();
    EXPECT_TRUE(w.levels->IsStored());
}

}  // namespace
