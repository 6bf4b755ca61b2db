// Text the game did not write itself (a stored skin id with bytes that are not
// UTF-8) reaches the log and the trace without stopping the game.
#include "engine/prefs/PrefsStore.h"
#include "tests/common/HeadlessGameTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DamagedText : public WyTest::HeadlessGameTest {};

TEST_F(DamagedText, AStoredIdThatIsNotUtf8IsTracedReplacedAndTheGamePlaysOn) {
    Engine::PrefsStore::Open(dir / "data" / "prefs.sqlite")->SetString("current_skin", std::string("jeep\xff\xfe", 6));
    Game::GameOptions o = Options("");
    o.frames = 150;  // the loading screen, the main scene, the menu
    ASSERT_EQ(Game::GameApp(o).Run(), 0);
    const auto trace = Trace();  // every line parses as JSON
    bool replaced = false;
    for (const Json& j : Of(trace, "log"))
        replaced |= j["line"].get<std::string>().find("jeep\xEF\xBF\xBD\xEF\xBF\xBD") != std::string::npos;
    EXPECT_TRUE(replaced) << "the warning quotes the id with U+FFFD for each bad byte";
    EXPECT_FALSE(Of(trace, "view", "MenuView").empty()) << "the game went on to its menu";
}

}  // namespace
