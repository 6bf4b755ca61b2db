// Reward rules and their draws, the extractor's choice of skin, the receiver
// that hands rewards out, and chest rewards.
#include "EconomyWorld.h"

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "game/economy/ChestReward.h"
#include "game/economy/SkinReward.h"
#include "game/skins/CarSkin.h"

#include <optional>

using namespace EconomyTest;
using Game::RewardRule;
using RuleType = RewardRule::Rule::RuleType;
using Velmor::SkinSystem::Availability;

namespace {

// Follows a reward from the weighted draw to the player's inventory. A rule draws one entry per
// bundle, the extractor turns the drawn entries into skins or uses the fallback, and its Opened
// event carries the list to the receiver, which unlocks a skin, empties the box and reports a
// grant. The tests enter this chain at different points: the rule alone, Extract, the Opened
// event, or ReceiveReward for the whole path. The store outlives each world, so ownership can be
// checked after a restart or from a second reader.
RewardRule::Rule SkinRule(std::vector<std::string> groups, Availability a = Availability::NotAvailable) {
    return {RuleType::Skin, {a, std::move(groups)}};
}

TEST(RewardRule, ABundleWeightedThreeToOneGivesItsFirstRuleAboutThreeTimesInFour) {
    RewardRule rule;
    rule.SetBundles({{{{3, SkinRule({"fast"})}, {1, SkinRule({"heavy"})}}}});
    // The fixed seed makes the count repeatable. The share should be 3 / (3 + 1) = 0.75, and for
    // 4000 draws the tolerance of 0.03 is over four standard deviations wide.
    Engine::Random::Seed(11);
    int first = 0;
    constexpr int DRAWS = 4000;
    for (int i = 0; i < DRAWS; ++i) {
        auto rules = rule.GenerateReward();
        ASSERT_EQ(rules.size(), 1u);
        first += rules[0].Filter.Groups == std::vector<std::string>{"fast"};
    }
    EXPECT_NEAR(static_cast<double>(first) / DRAWS, 0.75, 0.03);
}

TEST(RewardRule, OneRulePerBundleInOrderAndJustTheFallbackWithoutBundles) {
    RewardRule rule;
    rule.SetFallback(SkinRule({"any"}));
    // The rule itself hands out the fallback when it has no bundles. A fallback for draws that
    // yield no skin is tested further down with the extractor.
    auto only = rule.GenerateReward();
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].Filter.Groups, std::vector<std::string>{"any"});
    // The second bundle opens with a weight of 0, an entry that must not be drawn. One value is
    // queued per bundle, and 0.5 of a total weight of 1 falls to the entry "b".
    rule.SetBundles({{{{1, SkinRule({"a"})}}}, {{{0, SkinRule({"zero"})}, {1, SkinRule({"b"})}}}});
    Engine::Random::QueueValuesForTest({0.5f, 0.5f});
    auto rules = rule.GenerateReward();
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].Filter.Groups, std::vector<std::string>{"a"});
    EXPECT_EQ(rules[1].Filter.Groups, std::vector<std::string>{"b"});
}

class RewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Catalogue order is file order; "truck" and "van" share a NumId.
        content.Skin("1.json", "jeep", 1, "starter", true);
        content.Skin("2.json", "racer", 2, "fast", true);
        content.Skin("3.json", "van", 5, "heavy", false);
        content.Skin("4.json", "truck", 5, "heavy", false);
        content.Skin("5.json", "dozer", 4, "heavy", false);
        content.Skin("6.json", "buggy", 9, "fast", false);
        store = Engine::PrefsStore::OpenInMemory();
    }
    // The goal is a single step. opened keeps just the latest list, while granted grows across
    // worlds, so tests that count grants must allow for earlier ones.
    EconomyWorld& Start(const std::string& rule = "") {
        world = std::make_unique<EconomyWorld>(content, *store, std::vector<Game::Fillbox::FillboxInfo>{{0, 1}}, rule);
        openedSub = world->extractor->Opened.Subscribe([this](const Game::RewardList& r) { opened = r; });
        grantedSub = world->receiver->Granted.Subscribe([this](const Game::RewardGrant& g) { granted.push_back(g); });
        return *world;
    }
    std::vector<std::string> Ids(const Game::RewardList& rewards) {
        std::vector<std::string> ids;
        for (auto& r : rewards) ids.push_back(std::static_pointer_cast<Game::SkinReward>(r)->Skin->Id());
        // The cast is unchecked and the skin is dereferenced, so the list may hold only skin
        // rewards with a skin set.
        return ids;
    }

    TempContent content;
    std::unique_ptr<Engine::PrefsStore> store;
    std::unique_ptr<EconomyWorld> world;
    Game::RewardList opened;
    std::vector<Game::RewardGrant> granted;
    // The handles keep the two listeners connected. Declared last, they are released before the
    // world and the lists they write to.
    Engine::Subscription openedSub, grantedSub;
};

TEST_F(RewardTest, ASkinRuleGivesTheLowestNumIdItsFilterKeepsTiesInCatalogueOrder) {
    EconomyWorld& w = Start();
    // Of the heavy skins, dozer has the lowest NumId, 4 against 5 and 5. The filter splits the
    // fast group into locked buggy and owned racer, and starter gives nothing because its one skin
    // is owned.
    struct Case {
        RewardRule::Rule rule;
        std::vector<std::string> ids;
    } cases[] = {
        {SkinRule({"heavy"}), {"dozer"}},
        {SkinRule({"heavy"}, Availability::NoMatter), {"dozer"}},
        {SkinRule({"fast"}), {"buggy"}},
        {SkinRule({"fast"}, Availability::Available), {"racer"}},
        {SkinRule({"starter"}), {}},
        {{RuleType::None, {}}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Ids(w.extractor->Extract({c.rule})), c.ids);
    w.garage->FindById("dozer")->SetAvailable(true);
    EXPECT_EQ(Ids(w.extractor->Extract({SkinRule({"heavy"})})), std::vector<std::string>{"van"}) << "van is first of the 5s";
    // Extract only chooses and unlocks nothing, so two equal rules in one list pick the same skin
    // twice.
    EXPECT_EQ(Ids(w.extractor->Extract({SkinRule({"heavy"}), SkinRule({"heavy"})})),
              (std::vector<std::string>{"van", "van"}));
}

TEST_F(RewardTest, ADrawThatGivesNothingFallsBack) {
    // A fallback without groups accepts every group, so the second case gives dozer, the lowest
    // locked NumId at 4. The first case has by then unlocked buggy in the shared store, but its 9
    // would not have won anyway.
    struct Case {
        const char* name;
        const char* rule;
        std::vector<std::string> ids;
    } cases[] = {
        {"owned group", R"({"asset": "RewardRule", "_bundles": [{"DropTables": [{"Weight": 1, "Reward": {"Type": "Skin",
            "Filter": {"Availability": "NotAvailable", "Groups": ["starter"]}}}]}],
            "_fallback": {"Type": "Skin", "Filter": {"Availability": "NotAvailable", "Groups": ["fast"]}}})", {"buggy"}},
        {"only None rules", R"({"asset": "RewardRule", "_bundles": [{"DropTables": [{"Weight": 1, "Reward": {"Type": "None"}}]},
            {"DropTables": [{"Weight": 2, "Reward": {"Type": "None"}}]}],
            "_fallback": {"Type": "Skin", "Filter": {"Availability": "NotAvailable"}}})", {"dozer"}},
        {"nothing anywhere", R"({"asset": "RewardRule", "_fallback": {"Type": "None"}})", {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string file = "rules/r" + std::to_string(n++) + ".json";
        content.Write(file, c.rule);
        Start(file);
        // The list is filled beforehand so that the last case proves something: it can be empty
        // only if Opened really fired with an empty list.
        opened = {std::make_shared<Game::SkinReward>(nullptr)};
        world->fillbox->ReceiveReward();
        EXPECT_EQ(Ids(opened), c.ids) << c.name;
    }
}

TEST_F(RewardTest, TheReceiverUnlocksTheFirstSkinEmptiesTheBoxAndSaysSo) {
    content.Write("rule.json", R"({"asset": "RewardRule", "_fallback": {"Type": "Skin", "Filter": {"Availability": "NotAvailable", "Groups": ["fast"]}}})");
    EconomyWorld& w = Start("rule.json");
    int unlocked = 0;
    auto sub = w.receiver->SkinUnlocked.Subscribe([&] { ++unlocked; });
    w.fillbox->SetProgress(1);
    w.fillbox->ReceiveReward();
    EXPECT_EQ(unlocked, 1);
    ASSERT_TRUE(w.receiver->ReceivedSkin());
    EXPECT_EQ(w.receiver->ReceivedSkin()->Id(), "buggy");
    EXPECT_TRUE(w.Owns("buggy"));
    EXPECT_EQ(w.fillbox->Progress(), 0);
    EXPECT_EQ(w.fillbox->RoundsPassed(), 1);
    // Unlocking a skin does not select it, so the current car stays as it was.
    EXPECT_NE(w.garage->Current()->Id(), "buggy") << "selected later, by the player";
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].source, "fillbox");
    EXPECT_EQ(granted[0].skin, "buggy");
    // The content file still marks buggy as locked, so a new world can know it as owned only from
    // the store. The old reference w is dead from here on.
    Start();
    EXPECT_TRUE(world->Owns("buggy")) << "saved at once";
}

// Another process reading the store file sees what a crash would leave: while
// the box opens, none of it (no new skin, the box still full); after, all of it.
TEST_F(RewardTest, ACrashWhileTheBoxOpensLeavesTheFullBoxOrTheSkinNeverHalf) {
    content.Write("rule.json", R"({"asset": "RewardRule", "_fallback": {"Type": "Skin", "Filter": {"Availability": "NotAvailable", "Groups": ["fast"]}}})");
    const auto file = content.root / "data" / "prefs.sqlite";
    // A store in memory cannot be read from outside, so a file store takes its place before the
    // world is built on it.
    store = Engine::PrefsStore::Open(file);
    EconomyWorld& w = Start("rule.json");
    w.fillbox->SetProgress(1);
    auto seen = [&] {
        // The second, read-only handle sees what has reached the file, not what the game's own
        // store may still hold back.
        auto other = Engine::PrefsStore::OpenReadOnly(file);
        if (!other) return std::string("unreadable");
        const bool owned = other->GetString("Skin_buggy").find("True") != std::string::npos;
        return std::string(owned ? "buggy owned" : "buggy locked") + ", progress " +
               std::to_string(other->GetFloat(Game::Fillbox::FILLBOX_PREFS)) + ", rounds " +
               std::to_string(other->GetInt(Game::Fillbox::FILLBOX_PASSED_ROUNDS_PREFS));
    };
    // Empty until the event fires, which tells a missing event apart from a wrong snapshot.
    std::optional<std::string> during;
    auto sub = w.receiver->SkinUnlocked.Subscribe([&] { during = seen(); });
    w.fillbox->ReceiveReward();
    ASSERT_TRUE(during);
    // SkinUnlocked fires while the new state is not yet in the file. The skin, the emptied box and
    // the round become visible together by the time ReceiveReward returns.
    EXPECT_EQ(*during, "buggy locked, progress 1.000000, rounds 0");
    EXPECT_EQ(seen(), "buggy owned, progress 0.000000, rounds 1");
}

// A reward of another kind, to check that the receiver passes it over.
class BadgeReward final : public Game::Reward {
public:
    std::string Type() const override { return "Badge"; }
};

TEST_F(RewardTest, WithoutASkinRewardNothingIsUnlockedAndTheBoxStaysFull) {
    EconomyWorld& w = Start();
    w.fillbox->SetProgress(1);
    Engine::LogCapture log;
    // Firing the event directly skips the draw and leaves the round count alone, so this tests the
    // receiver's own choice. An empty list logs one warning and grants nothing.
    w.extractor->Opened.Invoke({});
    EXPECT_TRUE(w.fillbox->IsFull());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(granted.empty());
    w.extractor->Opened.Invoke({std::make_shared<BadgeReward>(), std::make_shared<Game::SkinReward>(w.garage->FindById("van"))});
    EXPECT_TRUE(w.Owns("van")) << "the badge is passed over for the next skin";
    EXPECT_FALSE(w.fillbox->IsFull());
}

TEST_F(RewardTest, AChestGivesItsCoinsOrItsSkin) {
    EconomyWorld& w = Start();
    Game::ChestReward coins;
    // No reward type is set, so this relies on coins being what a new chest gives.
    coins.SetupCoins(150);
    w.receiver->ReceiveChest(coins);
    EXPECT_EQ(w.Soft().Amount(), 150);
    Game::ChestReward skin;
    skin.SetRewardType(Game::ChestReward::RewardTypes::Skin);
    skin.SetupSkinReward(std::static_pointer_cast<Game::CarSkin>(w.garage->FindById("dozer")));
    // The chest needs the skin system as well as the skin, and both are set before it is handed
    // over.
    skin.SkinSystem = w.garage;
    w.receiver->ReceiveChest(skin);
    EXPECT_TRUE(w.Owns("dozer"));
    ASSERT_EQ(granted.size(), 2u);
    // Grants arrive in the order the chests were opened, coins first.
    EXPECT_EQ(granted[0].coins, 150);
    EXPECT_EQ(granted[1].skin, "dozer");
}

}  // namespace
