// The overlay tab and the overlay: every change applies at once and is kept
// under the "DT_" keys; the frame-rate figures follow the frames they saw.
#include "DebugToolFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "libs/debugtool/FrameStats.h"
#include "libs/debugtool/PerfOverlay.h"
#include "libs/debugtool/PerfOverlayBridge.h"
#include "libs/debugtool/PerfSources.h"

#include <functional>

using namespace Velmor::DebugTool;
using B = PerfOverlayBridge;

// The fixture gives the overlay fixed figures, so its texts can be compared exactly. A change made
// through a tab control or the bridge must reach the overlay and the store in the same call, and a
// restart on that store must bring it back. The figures live in the scene's container, so they
// have to be bound before Panel() and again after each Restart(). The FrameStats tests at the end
// need no scene and feed frame lengths in seconds straight to the counter.
class PerfOverlayTest : public DebugToolFixture {
protected:
    PerfOverlayTest() { scene->GetContainer().Bind(sources); }
    PerfOverlay& Overlay() { return *DebugTool::Instance()->GetEntity().GetComponentInChildren<PerfOverlay>(true); }
    PerfOverlayBridge& Bridge() { return *DebugTool::Instance()->GetEntity().GetComponentInChildren<PerfOverlayBridge>(true); }
    // Needs a running panel, because the window is reached through the live tool.
    void OpenOverlayTab() {
        GetWindow().SwitchMode(ScreenMode::Full);
        scene->Advance(0.2f);
        ui->Click("OverlayTab");
    }
    // The numbers all differ, so two sources wired the wrong way round would show up in the
    // monitors' texts.
    PerfSources sources{[] { return 42; }, [] { return 9000; }, [] { return 7; }, [] { return 1.25f; },
                        [] { return 321; }, [] { return 3; }, [] { return 0.5f; }, "linux", "1.2.3"};
};

// The first-launch test pairs this list with its start values by index, so a key added or moved
// here needs the same change there.
const std::vector<std::string_view> KEYS{B::BACK_PREFS,    B::ENABLE_PREFS,  B::FPS_PREFS,        B::RAM_PREFS,
                                         B::AUDIO_PREFS,   B::ADVANCE_PREFS, B::MODULE_POS_PREFS, B::ADVANCE_POS_PREFS};

TEST_F(PerfOverlayTest, AFirstLaunchStoresTheOverlaysOwnStateAndChangesNothing) {
    Panel();
    const std::vector<int> start{1, 0, 0, 0, 0, 0, 0, 2};  // background on, off, every monitor full, top right / bottom right
    for (size_t i = 0; i < KEYS.size(); ++i) {
        // Checked before the value, so that whatever a read of an absent key gives cannot pass for
        // a stored 0.
        ASSERT_TRUE(prefs->HasKey(KEYS[i])) << KEYS[i];
        EXPECT_EQ(prefs->GetInt(KEYS[i]), start[i]) << KEYS[i];
    }
    EXPECT_FALSE(Overlay().OverlayEnabled());
}

// Each case picks a choice other than the first-launch value of its key, for example 0 for the
// background that starts at 1. A change that was never applied or stored therefore fails.
struct KeyCase {
    std::string_view key;
    std::string control;                            // the tab's control
    int choice;                                     // the list's entry, or 1/0 for a switch
    std::function<bool(const PerfOverlay&)> shows;  // the overlay shows the choice
};

// GoogleTest finds this overload through the parameter's type and uses it to name a case in its
// messages; without it the struct would print as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.key << " by " << c.control; }

class OverlayKeyTest : public PerfOverlayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OverlayKeyTest, AChangeAppliesAtOnceAndAgainAfterARestart) {
    const KeyCase& c = GetParam();
    Panel();
    OpenOverlayTab();
    Engine::Entity& control = *ui->FindElement(c.control);
    // The tab has two sorts of control: a list takes the entry's index, a switch takes any nonzero
    // choice as on.
    if (auto* list = control.GetComponent<Engine::Dropdown>()) list->SetValue(c.choice);
    else control.GetComponent<Engine::Toggle>()->SetIsOn(c.choice != 0);
    EXPECT_TRUE(c.shows(Overlay()));
    // The store holds the list's index or the switch's 1 or 0 unchanged, so reordering a list's
    // entries would change what stored values mean.
    EXPECT_EQ(prefs->GetInt(c.key), c.choice);

    Restart();
    // Restart() made a new container, which knows nothing of the figures bound by the constructor.
    scene->GetContainer().Bind(sources);
    Panel();
    EXPECT_TRUE(c.shows(Overlay())) << "restored from " << c.key;
    OpenOverlayTab();
    // The control is looked up again because the one used above went away with the old scene. It
    // must show the restored choice, not just the overlay.
    if (auto* list = ui->FindElement(c.control)->GetComponent<Engine::Dropdown>()) EXPECT_EQ(list->Value(), c.choice);
    else EXPECT_EQ(ui->FindElement(c.control)->GetComponent<Engine::Toggle>()->IsOn(), c.choice != 0);
}

// One case for each entry of KEYS. The choices also pin the order of the states: 1 is Text, 2
// Basic, 3 Background and 4 Off.
INSTANTIATE_TEST_SUITE_P(
    Keys, OverlayKeyTest,
    ::testing::Values(
        KeyCase{B::BACK_PREFS, "OverlayBackground", 0, [](const PerfOverlay& o) { return !o.Background(); }},
        KeyCase{B::ENABLE_PREFS, "OverlayOn", 1, [](const PerfOverlay& o) { return o.OverlayEnabled(); }},
        KeyCase{B::FPS_PREFS, "FpsState", 2, [](const PerfOverlay& o) { return o.State(Monitor::Fps) == MonitorState::Basic; }},
        KeyCase{B::RAM_PREFS, "RamState", 4, [](const PerfOverlay& o) { return o.State(Monitor::Ram) == MonitorState::Off; }},
        KeyCase{B::AUDIO_PREFS, "AudioState", 1, [](const PerfOverlay& o) { return o.State(Monitor::Audio) == MonitorState::Text; }},
        KeyCase{B::ADVANCE_PREFS, "AdvancedState", 3,
                [](const PerfOverlay& o) { return o.State(Monitor::Advanced) == MonitorState::Background; }},
        KeyCase{B::MODULE_POS_PREFS, "ModulePosition", 3,
                [](const PerfOverlay& o) {
                    // One setting moves several monitors, so two of them are checked; the advanced
                    // monitor has a position key of its own.
                    return o.Position(Monitor::Fps) == OverlayPosition::BottomLeft &&
                           o.Position(Monitor::Audio) == OverlayPosition::BottomLeft;
                }},
        KeyCase{B::ADVANCE_POS_PREFS, "AdvancedPosition", 1,
                [](const PerfOverlay& o) { return o.Position(Monitor::Advanced) == OverlayPosition::TopLeft; }}));

TEST_F(PerfOverlayTest, TheMonitorsShowTheEnginesFiguresInTheirStates) {
    Panel();
    Bridge().OnEnableChanged(true);
    scene->Advance(0.5f);
    EXPECT_NE(Overlay().TextOf(Monitor::Advanced).find("draw calls 42   triangles 9000"), std::string::npos);
    EXPECT_NE(Overlay().TextOf(Monitor::Advanced).find("bodies 7   step 1.25 ms"), std::string::npos);
    EXPECT_NE(Overlay().TextOf(Monitor::Advanced).find("linux   1.2.3"), std::string::npos);
    // The peak source gives a fraction, shown as a percentage: 0.5 becomes 50%.
    EXPECT_EQ(Overlay().TextOf(Monitor::Audio), "voices 3\npeak 50%");
    EXPECT_NE(Overlay().TextOf(Monitor::Fps).find("60 FPS"), std::string::npos);
    EXPECT_NE(Overlay().TextOf(Monitor::Ram).find("RAM "), std::string::npos);

    Bridge().OnRamChanged(int(MonitorState::Off));
    Bridge().OnAudioChanged(int(MonitorState::Basic));
    Bridge().OnAdvanceChanged(int(MonitorState::Background));
    // No time passes after the bridge calls, so the texts must follow at once. Off and Background
    // both leave no text, while Basic keeps the voices and drops the peak.
    EXPECT_EQ(Overlay().TextOf(Monitor::Ram), "");
    EXPECT_EQ(Overlay().TextOf(Monitor::Audio), "voices 3");
    EXPECT_EQ(Overlay().TextOf(Monitor::Advanced), "");
    Bridge().OnEnableChanged(false);
    // The frame-rate monitor was never changed itself, so only the overlay's main switch can have
    // emptied it.
    EXPECT_EQ(Overlay().TextOf(Monitor::Fps), "");
}

TEST_F(PerfOverlayTest, WithoutTheOverlayTheIconHidesAndNothingIsStored) {
    Engine::ContentErrors errors;
    Engine::Json json = content->LoadTemplate(PANEL, errors)->Root();
    // Edits a copy of the panel's JSON. The index 1 relies on the bridge being the second
    // component of that child in the template.
    for (auto& child : json["children"])
        if (child["name"] == "PerfOverlayBridge") child["components"][1]["_usePerfOverlay"] = false;
    // The dumped text starts with "{", which makes Build read it as JSON and not as a content
    // path.
    Build(json.dump());
    scene->Advance(0.5f);
    for (std::string_view key : KEYS) EXPECT_FALSE(prefs->HasKey(key)) << key;
    EXPECT_FALSE(ui->FindElement("OverlayIcon")->ActiveSelf());
}

TEST(FrameStatsTest, FiguresFollowTheFrames) {
    FrameStats s;
    // 300 frames of 1/60 s make five seconds of steady play.
    for (int i = 0; i < 300; ++i) s.AddFrame(1.0f / 60);
    EXPECT_NEAR(s.Average(), 60, 0.01);
    EXPECT_NEAR(s.Current(), 60, 0.01);
    EXPECT_NEAR(s.OnePercentLow(), 60, 0.01);
    s.AddFrame(0.1f);  // one stall among ~300 frames is the slowest hundredth
    s.AddFrame(0.1f);
    s.AddFrame(0.1f);
    // The slowest hundredth of about 300 frames is three frames, exactly the stalls of 0.1 s,
    // hence 10.
    EXPECT_NEAR(s.OnePercentLow(), 10, 0.01);
    EXPECT_LT(s.Average(), 60);
    // Three stalls take 0.3 s and twelve quick frames 0.2 s: 15 frames in 0.5 s make 30.
    EXPECT_NEAR(s.Current(), 30, 0.01) << "half a second back: the three stalls and twelve quick frames";
    // Frames of zero or negative length must leave no trace; the newest point of the graph still
    // shows the last stall.
    s.AddFrame(0);
    s.AddFrame(-1);
    const std::vector<float> graph = s.Graph(30);
    ASSERT_EQ(graph.size(), 30u);
    EXPECT_NEAR(graph.front(), 60, 0.01) << "three seconds ago the game ran at 60";
    EXPECT_NEAR(graph.back(), 10, 0.01);
}

TEST(FrameStatsTest, OnlyTheLastSecondsCount) {
    FrameStats s;
    for (int i = 0; i < 100; ++i) s.AddFrame(0.1f);  // 10 s at 10 frames a second
    for (int i = 0; i < 600; ++i) s.AddFrame(1.0f / 120);  // then 5 s at 120
    // Counting all 700 frames over 15 s would give about 47, so the slow part must have dropped
    // out.
    EXPECT_NEAR(s.Average(), 120, 0.5);
    // Stricter than the average: a single 0.1 s frame left among the slowest hundredth would pull
    // this far below 120.
    EXPECT_NEAR(s.OnePercentLow(), 120, 0.5);
}
