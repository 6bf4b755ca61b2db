// The tool's core: one tool at a time, the static API, the widgets' set-up,
// the rows' bar switches, the scene entries and the wipe action.
#include "DebugToolFixture.h"

#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiOperations.h"
#include "libs/debugtool/MainView.h"
#include "libs/debugtool/PerfOverlay.h"
#include "libs/debugtool/PerfOverlayBridge.h"
#include "libs/debugtool/RangeBinder.h"
#include "libs/debugtool/ToggleBinder.h"
#include "libs/debugtool/WidgetWrapper.h"
#include "libs/debugtool/WipeAllDataAndQuit.h"

#include <algorithm>

using namespace Velmor::DebugTool;

namespace {

std::string LabelText(Engine::Entity& widget, std::string_view child) {
    Engine::Entity* e = widget.FindChild(child);
    auto* label = e ? e->GetComponent<Engine::Label>() : nullptr;
    return label ? label->Text() : "<none>";
}

// Widgets move between the bar and the panel's rows by changing parents, so a MainView somewhere
// above the widget tells that it is on the bar now.
bool OnBar(DebugToolFixture&, Widget& w) { return w.GetEntity().GetComponentInParent<MainView>() != nullptr; }

}  // namespace

class DebugToolTest : public DebugToolFixture {};

TEST_F(DebugToolTest, ASecondToolIsRefusedAndTheFirstStaysTheTool) {
    DebugTool& first = Panel();
    Engine::Entity* second = Build(PANEL);
    // Gives the second tool time to start, find the first one and be removed.
    scene->Advance(0.1f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[DebugTool] Debug tool already exist! This one will be destroyed"));
    EXPECT_EQ(DebugTool::Instance(), &first);
    // The second tool's removal must not take the first one's binding out of the container with
    // it.
    EXPECT_EQ(scene->GetContainer().Resolve<DebugTool>(), &first) << "the container keeps the live tool";
    std::vector<Engine::Entity*> roots = scene->Roots();
    // The pointer is only compared here, never followed, because its entity has been destroyed.
    EXPECT_EQ(std::count(roots.begin(), roots.end(), second), 0) << "the second panel's entity is removed";
    EXPECT_EQ(std::count(roots.begin(), roots.end(), &first.GetEntity()), 1);
}

TEST_F(DebugToolTest, TheStaticApiWarnsWithoutAToolAndMakesWidgetsWithOne) {
    int clicks = 0;
    std::vector<bool> flags;
    std::vector<float> values;
    // The same calls run once without a tool and once with one, so any difference in the results
    // comes from the tool alone.
    auto makeAll = [&] {
        DebugTool::CreateButton([&] { ++clicks; }, "Ping", true);
        DebugTool::CreateToggle([&](bool on) { flags.push_back(on); }, "Flag", true, false);
        DebugTool::CreateRange([&](float v) { values.push_back(v); }, "Level", 0.5f, 0, 1, false);
    };
    makeAll();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[DebugTool] Not initialized"));
    EXPECT_EQ(ui->FindElement("DT Ping"), nullptr);
    // Without a tool the callback is not even run with its default, so a caller cannot rely on a
    // first call to set its state.
    EXPECT_TRUE(flags.empty());

    Panel();
    makeAll();
    // The switch starts at its default and says so; the slider moves from 0 to its default.
    EXPECT_EQ(flags, std::vector<bool>{true});
    EXPECT_EQ(values, std::vector<float>{0.5f});
    Engine::Entity& range = *ui->FindElement("DT Level");
    // The labels show two decimals, so 0.5 reads "0.50".
    EXPECT_EQ(LabelText(range, "Value"), "0.50");
    EXPECT_EQ(LabelText(range, "Min"), "0.00");
    EXPECT_EQ(LabelText(range, "Max"), "1.00");
    EXPECT_EQ(LabelText(*ui->FindElement("DT Ping"), "Text"), "Ping");

    // "Flag" is made with its bar argument false, so it can be clicked only once the full panel is
    // open.
    GetWindow().SwitchMode(ScreenMode::Full);
    scene->Advance(0.2f);
    EXPECT_TRUE(ui->Click("DT Ping"));
    EXPECT_TRUE(ui->Click("DT Flag"));
    EXPECT_EQ(clicks, 1);
    // The first entry is the default reported at set-up, the second is the click turning the
    // switch off.
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

TEST_F(DebugToolTest, EveryUseOfAWidgetIsReported) {
    DebugTool& tool = Panel();
    std::vector<std::string> uses;
    // Subscribing before any widget is made means a report sent during set-up would be caught.
    auto sub = tool.WidgetUsed.Subscribe([&](const WidgetUse& u) {
        // Flattens a use to text: the flag only for switches, the value only for sliders, in whole
        // hundredths. A slider moved to 0.25 gives "range:Level=25".
        uses.push_back(u.kind + ":" + u.name + (u.flag ? (*u.flag ? "=on" : "=off") : "") +
                       (u.value ? "=" + std::to_string(int(*u.value * 100)) : ""));
    });
    // All three go on the bar, which a first launch shows, so they can be clicked without opening
    // the full panel.
    DebugTool::CreateButton([] {}, "Ping", true);
    DebugTool::CreateToggle([](bool) {}, "Flag", false, true);
    DebugTool::CreateRange([](float) {}, "Level", 0.5f, 0, 1, true);
    EXPECT_TRUE(uses.empty()) << "setting a widget up is not a use";
    ui->Click("DT Ping");
    ui->Click("DT Flag");
    Part<Engine::Slider>("DT Level", "Slider").SetValue(0.25f);
    EXPECT_EQ(uses, (std::vector<std::string>{"button:Ping", "toggle:Flag=on", "range:Level=25"}));
}

TEST_F(DebugToolTest, ARowsSwitchPutsItsWidgetOnTheBar) {
    Panel();
    DebugTool::CreateButton([] {}, "Kept", false);
    DebugTool::CreateButton([] {}, "Shown", true);
    Widget& kept = Element<Widget>("DT Kept");
    Widget& shown = Element<Widget>("DT Shown");
    GetWindow().SwitchMode(ScreenMode::Minimal);
    scene->Advance(0.2f);
    EXPECT_FALSE(OnBar(*this, kept));
    EXPECT_TRUE(OnBar(*this, shown));

    GetWindow().SwitchMode(ScreenMode::Full);
    scene->Advance(0.2f);
    EXPECT_FALSE(OnBar(*this, shown)) << "the full panel takes every widget back into its row";
    // The row's switch only records the choice: the widget stays in its row, under its wrapper,
    // until the panel closes and the bar takes it.
    EXPECT_TRUE(ui->Click("DT OnBar Kept"));
    EXPECT_TRUE(kept.GetEntity().GetComponentInParent<WidgetWrapper>()->IsOnMain());
    ui->Click("Close");
    scene->Advance(0.2f);
    EXPECT_TRUE(OnBar(*this, kept));
}

// Operations that take a slider's value and a switch's state, for scene entries.
class Dial : public Engine::Component {
    WY_COMPONENT(Dial)
public:
    void Set(float v) { values.push_back(v); }
    void Arm(bool on) { flags.push_back(on); }
    std::vector<float> values;
    std::vector<bool> flags;
};

TEST_F(DebugToolTest, SceneEntriesRunTheirActionsWithTheWidgetsValue) {
    // Scene JSON refers to operations and component types by name, so all of these registrations
    // have to come before Build.
    Engine::UiOperations::Register<Dial>("Set", &Dial::Set);
    Engine::UiOperations::Register<Dial>("Arm", &Dial::Arm);
    registry.RegisterComponent<Dial>();
    registry.RegisterComponent<RangeBinder>();
    registry.RegisterComponent<ToggleBinder>();
    // The tool has to exist before the entry is built, because the binders make their widgets
    // through it when they start.
    Panel();
    Build(R"({"name": "Knob", "components": [{"type": "Dial"}, {"type": "RangeBinder", "_range": {
        "Events": [{"_component": "Dial", "_operation": "Set"}],
        "Info": {"Description": "Knob", "DefaultValue": 0.75, "MinValue": 0, "MaxValue": 2}, "IsOnMain": false}},
        {"type": "ToggleBinder", "_toggle": {"Events": [{"_component": "Dial", "_operation": "Arm"}],
        "Info": {"Description": "Armed", "DefaultValue": true}}}]})");
    scene->Advance(0.1f);
    Dial& dial = *scene->Find("Knob")->GetComponent<Dial>();
    // Each binder runs its action once with the default: 0.75 for the slider and true for the
    // switch. The later lists therefore begin with these values.
    EXPECT_EQ(dial.values, (std::vector<float>{0.75f}));
    EXPECT_EQ(dial.flags, (std::vector<bool>{true}));
    Part<Engine::Slider>("DT Knob", "Slider").SetValue(1.5f);
    GetWindow().SwitchMode(ScreenMode::Full);
    scene->Advance(0.2f);
    ui->Click("DT Armed");
    EXPECT_EQ(dial.values, (std::vector<float>{0.75f, 1.5f}));
    EXPECT_EQ(dial.flags, (std::vector<bool>{true, false}));

    // The panel's own entry runs a window operation.
    GetWindow().SwitchPlacing(ScreenPlacing::Left);
    // The bar was put on the left and the panel is in full mode, so both checks below see a real
    // change back to the top edge and the minimal mode.
    ui->Click("DT Restore view");
    EXPECT_EQ(GetWindow().CurrentScreenPlacing(), ScreenPlacing::Up);
    EXPECT_EQ(GetWindow().CurrentScreenMode(), ScreenMode::Minimal);
}

TEST_F(DebugToolTest, WipingEmptiesTheStoreAndQuits) {
    // Keys of the game itself, which the tool does not own; the wipe has to clear them along with
    // the tool's own.
    prefs->SetInt("saved_level_num", 4);
    prefs->SetString("current_skin", "jeep");
    Panel();
    GetWindow().SwitchMode(ScreenMode::Full);
    scene->Advance(0.2f);
    Element<Engine::Button>("WindowTab").Click();
    EXPECT_TRUE(ui->Click("WipeAllData"));
    // The last three keys belong to the tool, so nothing may write them again between the wipe and
    // this check.
    for (const char* key : {"saved_level_num", "current_skin", "LastScreenMode", "LastScreenPlace", "DT_back_prefs"})
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    // The hook only counts, so the test sees one quit request and keeps running.
    EXPECT_EQ(quits, 1);
}

TEST_F(DebugToolTest, AStoreThatCannotBeWipedIsNotReportedAsWiped) {
    prefs->SetInt("saved_level_num", 4);
    // The failure is switched on only around the wipe, so the value stored before it and the check
    // after it use a working store.
    prefs->SimulateFailureForTest(true);
    WipeAllDataAndQuit::Execute(*prefs, &quit);
    prefs->SimulateFailureForTest(false);
    EXPECT_TRUE(prefs->HasKey("saved_level_num"));
    // A failed wipe must not quit, since quitting is what tells the user that the wipe went
    // through.
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "could not be wiped"));
}
