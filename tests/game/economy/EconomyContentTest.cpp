// The economy's content: the game's own loads without faults, and each kind
// of bad record is refused with its file and place.
#include "EconomyWorld.h"

#include "game/app/GameTypes.h"

using namespace EconomyTest;

namespace {

// Checks the game's real content folder, so a bad edit to its economy records fails here. The soft
// currency is also loaded by path, since a file that passes the check could still hold another
// type.
TEST(EconomyContent, TheGamesEconomyHasNoFaults) {
    Engine::ComponentRegistry registry;
    Game::RegisterGameTypes(registry);
    Engine::ContentLibrary library(WY_SOURCE_DIR "/content", registry);
    Engine::ContentErrors errors = library.CheckFolder("economy");
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
    auto soft = library.LoadAsset<Velmor::Currency::Currency>("economy/currencies/soft.json", errors);
    ASSERT_TRUE(soft);
    EXPECT_EQ(soft->Type(), "Soft");
}

TEST(EconomyContent, BadRecordsAreLocatedErrors) {
    // The only fault is the type CURRENCY, as the folder's soft.json defines just Soft. The same
    // text is corrected further down and must then pass.
    const std::string economy = R"({"name": "Economy", "components": [
        {"type": "CurrencyManager", "_currenciesObjects": ["currencies/soft.json"]},
        {"type": "EconomyManager", "_currencyType": "CURRENCY"}]})";
    struct Case {
        const char* name;
        std::string file, json, path, message;
    } cases[] = {
        {"empty bundle", "rule.json", R"({"asset": "RewardRule", "_bundles": [{"DropTables": [{"Weight": 1}]}, {"DropTables": []}]})",
         "/_bundles/1/DropTables", "empty bundle"},
        {"negative weight", "rule.json",
         R"({"asset": "RewardRule", "_bundles": [{"DropTables": [{"Weight": 1}, {"Weight": -2}]}]})",
         "/_bundles/0/DropTables/1/Weight", "expected a number of 0 or more"},
        {"crossed limits", "currencies/gems.json",
         R"({"asset": "Currency", "_type": "Gems", "_decorators": [{"asset": "ClampCurrencyDecorator", "_downLimit": 5, "_upLimit": 1}]})",
         "/_decorators/0/_downLimit", "above the upper limit"},
        {"unknown currency type", "economy.json", economy, "/components/1/_currencyType",
         "unknown currency type 'CURRENCY' (the currencies are: Soft)"},
        {"chest without coins", "chest.json", R"({"asset": "ChestReward", "_rewardType": "Coins", "_coinReward": 0})",
         "/_coinReward", "above 0"},
    };
    for (const auto& c : cases) {
        // A fresh folder each round keeps the bad file of one case out of the next. It already
        // holds a valid soft currency.
        TempContent content;
        content.Write(c.file, c.json);
        Engine::ComponentRegistry registry;
        Game::RegisterGameTypes(registry);
        Engine::ContentLibrary library(content.root, registry);
        Engine::ContentErrors errors = library.CheckFolder("");
        std::vector<Engine::ContentError> found;
        for (const auto& e : errors.items)
            if (e.file == c.file) found.push_back(e);
        // Exactly one error is wanted, so a fault reported twice fails too. The assertion ends the
        // test here, before found[0] could be read from an empty list.
        ASSERT_EQ(found.size(), 1u) << c.name << "\n" << errors.ToString();
        // Places are slash-separated with indices from 0: /_bundles/1/DropTables is the list of
        // the second bundle. The message is matched by a part of its text only.
        EXPECT_EQ(found[0].path, c.path) << c.name;
        EXPECT_NE(found[0].message.find(c.message), std::string::npos) << c.name << ": " << found[0].message;
    }
    TempContent fine;
    // Swaps the 8 letters of CURRENCY for Soft. The search minds case, so it passes over
    // CurrencyManager and _currencyType and lands on the value.
    const std::string good = std::string(economy).replace(economy.find("CURRENCY"), 8, "Soft");
    fine.Write("economy.json", good);
    Engine::ComponentRegistry registry;
    Game::RegisterGameTypes(registry);
    Engine::ContentLibrary library(fine.root, registry);
    EXPECT_TRUE(library.CheckFolder("").Empty()) << "a known type passes";
}

}  // namespace
