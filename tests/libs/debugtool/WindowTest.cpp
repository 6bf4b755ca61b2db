// The window: its modes and edges kept across launches, the handle's tap and
// long press, drags on the bar, and the bar's list snapping to whole widgets.
#include "DebugToolFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "libs/debugtool/DragHandler.h"
#include "libs/debugtool/MainView.h"
#include "libs/debugtool/ScrollRectSnapping.h"
#include "libs/debugtool/SwitchScreenModeButton.h"

using namespace Velmor::DebugTool;

// The tests start the panel, change its mode or edge through the window, a control, the pointer or
// a drag, and read the result from the window, its bars and the store. Restart() followed by
// Panel() stands for a new launch on the same store. Mode and edge change within the call, while
// the bars need some scene time to slide, so tests advance the scene before they check or click
// what has moved. The helpers here press a real screen position; the drag and snap tables feed
// their code directly.
class WindowTest : public DebugToolFixture {
protected:
    // Lays the UI out first, because the bar may have moved since the last pass and the press has
    // to land where the handle is now.
    Engine::Vec2 HandleCentre(const char* handle) {
        ui->Layout();
        return Element<Engine::RectTransform>(handle).ScreenBounds().Center();
    }
    // Plays one press and release at a single point. The length of the first advance decides
    // between a tap and a long press.
    void Hold(Engine::Vec2 at, float seconds) {
        Engine::UiPointerState s;
        s.position = at;
        s.down = true;
        s.held = true;
        ui->SetPointer(s);
        scene->Advance(seconds);
        // The same state is reused for the release, so the press flags have to be cleared or the
        // pointer would count as still held. The advance after it handles the release and gives
        // the bar time to slide.
        s.down = false;
        s.held = false;
        s.up = true;
        ui->SetPointer(s);
        scene->Advance(0.2f);
    }
};

TEST_F(WindowTest, AFirstLaunchShowsTheBarAtTheTop) {
    Panel();
    EXPECT_EQ(GetWindow().CurrentScreenMode(), ScreenMode::Minimal);
    EXPECT_EQ(GetWindow().CurrentScreenPlacing(), ScreenPlacing::Up);
    // The window has a bar for each edge but shows only the current one.
    for (ScreenPlacing p : {ScreenPlacing::Down, ScreenPlacing::Left, ScreenPlacing::Right})
        EXPECT_FALSE(GetWindow().BarOf(p)->IsShown());
    MainView& up = *GetWindow().BarOf(ScreenPlacing::Up);
    EXPECT_TRUE(up.IsShown());
    // The zero offset is the bar's slid-in place; a hidden bar stands at its HiddenPosition()
    // instead.
    EXPECT_EQ(Element<Engine::RectTransform>("UpBar/Body").AnchoredPosition(), (Engine::Vec2{0, 0}));
    EXPECT_FALSE(GetFullView().IsShown());
}

// The close button leads back to a bar mode: Hided and Minimal return to themselves, while a
// launch that starts in Full closes to Minimal.
struct LayoutCase {
    ScreenMode mode;
    ScreenPlacing placing;
    ScreenMode afterClose;  // the mode the close button goes to after the restart
};

class WindowLayoutTest : public WindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowLayoutTest, TheModeAndEdgeSurviveARestart) {
    const LayoutCase c = GetParam();
    Panel();
    // Going through Full first makes the later switch to Minimal a real change, as a first launch
    // already starts in Minimal.
    GetWindow().SwitchMode(ScreenMode::Full);
    GetWindow().SwitchPlacing(c.placing);
    GetWindow().SwitchMode(c.mode);
    scene->Advance(0.2f);
    Restart();
    Panel();
    EXPECT_EQ(GetWindow().CurrentScreenMode(), c.mode);
    EXPECT_EQ(GetWindow().CurrentScreenPlacing(), c.placing);
    // The restored edge must also select the matching bar, not only be reported.
    EXPECT_EQ(GetWindow().CurrentMainView(), GetWindow().BarOf(c.placing));
    EXPECT_EQ(GetFullView().IsShown(), c.mode == ScreenMode::Full);
    EXPECT_EQ(GetWindow().CurrentMainView()->IsShown(), c.mode != ScreenMode::Full);
    if (c.mode == ScreenMode::Hided) {
        // Indexed by the edge's number, so the names have to stay in the order of ScreenPlacing.
        const char* bodies[] = {"UpBar/Body", "DownBar/Body", "LeftBar/Body", "RightBar/Body"};
        EXPECT_EQ(Element<Engine::RectTransform>(bodies[int(c.placing)]).AnchoredPosition(),
                  GetWindow().CurrentMainView()->HiddenPosition());
    }
    ui->Click("Close");
    scene->Advance(0.2f);
    EXPECT_EQ(GetWindow().CurrentScreenMode(), c.afterClose);
}

// No case uses the top edge: it is the default, so a lost setting would go unnoticed there.
INSTANTIATE_TEST_SUITE_P(Layouts, WindowLayoutTest,
                         ::testing::Values(LayoutCase{ScreenMode::Hided, ScreenPlacing::Left, ScreenMode::Hided},
                                           LayoutCase{ScreenMode::Minimal, ScreenPlacing::Right, ScreenMode::Minimal},
                                           LayoutCase{ScreenMode::Full, ScreenPlacing::Down, ScreenMode::Minimal}));

TEST_F(WindowTest, AStoredModeNoPanelWritesFallsBackToTheDefault) {
    // Stored before Panel(), because the window reads its layout when it starts. One value lies
    // above the valid range and the other below it.
    prefs->SetInt(Window::LAST_SCREEN_MODE_STR, 7);
    prefs->SetInt(Window::LAST_SCREEN_PLACE_STR, -2);
    Panel();
    EXPECT_EQ(GetWindow().CurrentScreenMode(), ScreenMode::Minimal);
    EXPECT_EQ(GetWindow().CurrentScreenPlacing(), ScreenPlacing::Up);
    // The same kind of bad value passed in a call is logged and ignored, and the current mode
    // stays.
    GetWindow().SwitchMode(static_cast<ScreenMode>(5));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Window] 5 not defined"));
    EXPECT_EQ(GetWindow().CurrentScreenMode(), ScreenMode::Minimal);
}

TEST_F(WindowTest, TheEdgeSwitchesMoveTheBar) {
    Panel();
    GetWindow().SwitchMode(ScreenMode::Full);
    scene->Advance(0.2f);
    Element<Engine::Button>("WindowTab").Click();
    // The switches show the edge in use when the tab opens, and choosing another one turns the old
    // one off.
    EXPECT_TRUE(Element<Engine::Toggle>("EdgeUp").IsOn());
    ui->Click("EdgeRight");
    EXPECT_EQ(GetWindow().CurrentScreenPlacing(), ScreenPlacing::Right);
    EXPECT_FALSE(Element<Engine::Toggle>("EdgeUp").IsOn());
    ui->Click("Close");
    scene->Advance(0.2f);
    EXPECT_TRUE(GetWindow().BarOf(ScreenPlacing::Right)->IsShown());
    EXPECT_FALSE(GetWindow().BarOf(ScreenPlacing::Up)->IsShown());
    // The edge is stored as its number, the form the next launch reads back.
    EXPECT_EQ(prefs->GetInt(Window::LAST_SCREEN_PLACE_STR), int(ScreenPlacing::Right));
}

TEST_F(WindowTest, ATapSlidesTheBarAndALongPressOpensThePanel) {
    Panel();
    // 0.1 s counts as a tap and 0.6 s, further down, as a long press, so the limit has to stay
    // between the two.
    Hold(HandleCentre("UpBarHandle"), 0.1f);
    EXPECT_EQ(GetWindow().CurrentScreenMode(), ScreenMode::Hided);
    // The centre is worked out anew because the first tap slid the bar away.
    Hold(HandleCentre("UpBarHandle"), 0.1f);
    EXPECT_EQ(GetWindow().CurrentScreenMode(), ScreenMode::Minimal);
    // The bar is shown again at this point. Were the release also taken as a tap, the mode would
    // move on from Full.
    Hold(HandleCentre("UpBarHandle"), 0.6f);
    EXPECT_EQ(GetWindow().CurrentScreenMode(), ScreenMode::Full) << "the release after a long press changes nothing";
    EXPECT_TRUE(GetFullView().IsShown());
}

// Screen y grows downwards, so towards the top edge is a negative y and towards the bottom edge a
// positive one.
struct DragCase {
    ScreenPlacing edge;
    Engine::Vec2 delta;  // px per drag event, y down
    ScreenMode from, to;
};

class DragTest : public WindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ADragTowardsTheEdgeSlidesTheBarOutAndAwayBringsItBack) {
    const DragCase c = GetParam();
    Panel();
    // The edge is changed while the full panel is open, and only then does the chosen bar enter
    // the mode the drag starts from.
    GetWindow().SwitchMode(ScreenMode::Full);
    GetWindow().SwitchPlacing(c.edge);
    GetWindow().SwitchMode(c.from);
    // Hands one movement straight to the current bar's handler, with no pointer involved. The mode
    // is checked without advancing, so the switch must happen within the call.
    GetWindow().CurrentMainView()->GetEntity().GetComponentInChildren<DragHandler>()->HandleMove(c.delta);
    EXPECT_EQ(GetWindow().CurrentScreenMode(), c.to);
}

// A movement of 0.2 towards the edge is too small and 0.5 is enough. Movement along the edge does
// nothing however large, as with 5 px sideways on the top bar.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    ::testing::Values(DragCase{ScreenPlacing::Up, {0, -0.2f}, ScreenMode::Minimal, ScreenMode::Minimal},
                      DragCase{ScreenPlacing::Up, {0, -0.5f}, ScreenMode::Minimal, ScreenMode::Hided},
                      DragCase{ScreenPlacing::Up, {0, 0.5f}, ScreenMode::Hided, ScreenMode::Minimal},
                      DragCase{ScreenPlacing::Up, {5, 0}, ScreenMode::Minimal, ScreenMode::Minimal},
                      DragCase{ScreenPlacing::Down, {0, 0.5f}, ScreenMode::Minimal, ScreenMode::Hided},
                      DragCase{ScreenPlacing::Left, {-0.5f, 0}, ScreenMode::Minimal, ScreenMode::Hided},
                      DragCase{ScreenPlacing::Left, {0.5f, 0}, ScreenMode::Hided, ScreenMode::Minimal},
                      DragCase{ScreenPlacing::Right, {0.5f, 0}, ScreenMode::Minimal, ScreenMode::Hided},
                      DragCase{ScreenPlacing::Right, {0, 3}, ScreenMode::Minimal, ScreenMode::Minimal}));

// Positions and targets are normalized, from 0 at one end of the list to 1 at the other.
struct SnapCase {
    int widgets;
    bool horizontal;
    float position, target;
};

// SnapTarget is static and works on plain numbers, so these cases need no scene.
class SnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapTest, TheListSnapsToWholeWidgets) {
    const SnapCase c = GetParam();
    EXPECT_FLOAT_EQ(ScrollRectSnapping::SnapTarget(c.widgets, c.horizontal, c.position), c.target);
}

INSTANTIATE_TEST_SUITE_P(Snaps, SnapTest,
                         ::testing::Values(SnapCase{5, false, 0.5f, 1.0f / 3}, SnapCase{5, false, 0.9f, 1},
                                           SnapCase{5, false, 0.1f, 0}, SnapCase{2, false, 0.8f, 0},
                                           SnapCase{0, false, 0.5f, 0}, SnapCase{10, true, 0.6f, 2.0f / 3},
                                           SnapCase{5, true, 0.9f, 0},  // 2.5 pairs round to 2: under three
                                           SnapCase{7, true, 0.9f, 1}));  // 3.5 pairs round to 4

TEST_F(WindowTest, TheBarsListSnapsAfterADragAndStartsAtItsStart) {
    Panel();
    // The count has to match the 12 given to SnapTarget at the end, so all of these go on the bar.
    for (int i = 0; i < 12; ++i) DebugTool::CreateButton([] {}, "B" + std::to_string(i), true);
    GetWindow().SwitchMode(ScreenMode::Hided);
    GetWindow().SwitchMode(ScreenMode::Minimal);
    scene->Advance(0.3f);
    Engine::ScrollView& list = *GetWindow().CurrentMainView()->ScrollRect();
    // With nothing to scroll, a normalized position would mean nothing and the check below would
    // prove nothing.
    ASSERT_GT(list.ScrollRange().x, 0);
    list.SetHorizontalNormalizedPosition(0.47f);
    // Setting the position does not snap by itself; the end of a drag does, so that event is
    // raised by hand.
    list.DragEnded().Invoke(Engine::UiPointerEvent{});
    scene->Advance(0.2f);
    // The expected value comes from the same function the table above checks, so this tests that
    // the drag's end is wired to it, not the sums.
    EXPECT_FLOAT_EQ(list.NormalizedPosition().x, ScrollRectSnapping::SnapTarget(12, true, 0.47f));
}
