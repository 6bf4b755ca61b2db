// The window as the player left it comes back, onto whatever desktop there is now.
#include "game/app/WindowPlacement.h"

#include "engine/prefs/PrefsStore.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::WindowPlace;
using Game::WindowPlacement;

// Restore gets fallback options and a flag saying whether their size came from the command line.
// The same 960x540 is passed throughout, so only the stored values and the flag change the
// outcome.
TEST(WindowPlacement, TheStoredPlaceComesBackUnlessTheCommandLineGaveASize) {
    WyTest::TestFolder folder;
    auto prefs = Engine::PrefsStore::Open(folder.Path() / "prefs.sqlite");
    Engine::WindowOptions given;
    given.width = 960;
    given.height = 540;
    Engine::WindowOptions o = WindowPlacement::Restore(*prefs, given, false);
    EXPECT_EQ(o.width, 960) << "nothing stored: the default";
    EXPECT_EQ(o.x, -1) << "centred";
    EXPECT_FALSE(o.fullscreen);

    prefs->SetInt(WindowPlacement::WIDTH, 800);
    prefs->SetInt(WindowPlacement::HEIGHT, 500);
    prefs->SetInt(WindowPlacement::X, 40);
    prefs->SetInt(WindowPlacement::Y, 30);
    prefs->SetInt(WindowPlacement::FULLSCREEN, 1);
    o = WindowPlacement::Restore(*prefs, given, false);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 500);
    EXPECT_EQ(o.x, 40);
    EXPECT_EQ(o.y, 30);
    EXPECT_TRUE(o.fullscreen);
    // The flag covers the size alone: the stored 800 gives way to 960, while the stored fullscreen
    // still applies.
    o = WindowPlacement::Restore(*prefs, given, true);
    EXPECT_EQ(o.width, 960) << "--width/--height win over the stored size";
    EXPECT_TRUE(o.fullscreen);

    // Too small to be a usable width, so Restore falls back to the given 960 even though the flag
    // is false.
    prefs->SetInt(WindowPlacement::WIDTH, 3);  // a damaged value
    EXPECT_EQ(WindowPlacement::Restore(*prefs, given, false).width, 960);
}

TEST(WindowPlacement, AWindowFromALargerScreenIsMovedAndShrunkOntoTheDesktop) {
    const WindowPlace desktop{0, 0, 1280, 720};
    // A stored position is held between 0 and the desktop's size minus the window's. For the
    // second case that is 1280 - 800 = 480 across and 720 - 500 = 220 down. A window larger than
    // the desktop takes the desktop's size, which leaves 0, 0 as its only place.
    struct Case {
        WindowPlace stored, expected;
        const char* what;
    } cases[] = {
        {{100, 80, 800, 500}, {100, 80, 800, 500}, "on the screen: left alone"},
        {{1800, 900, 800, 500}, {480, 220, 800, 500}, "off the right and the bottom: moved in"},
        {{-50, -20, 2560, 1440}, {0, 0, 1280, 720}, "larger than the screen: shrunk to it"},
        {{1000, 100, 800, 500}, {480, 100, 800, 500}, "partly off the right"},
    };
    for (const Case& c : cases) {
        const WindowPlace p = Engine::Window::FitInto(c.stored, desktop);
        EXPECT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_EQ(p.y, c.expected.y) << c.what;
        EXPECT_EQ(p.width, c.expected.width) << c.what;
        EXPECT_EQ(p.height, c.expected.height) << c.what;
    }
}

}  // namespace
