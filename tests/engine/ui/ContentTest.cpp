/*
 * Loads UI from JSON, either content files or text written in the tests, and drives it without a
 * window through clicks, taps and scene time. Content goes through the library's check or is
 * instantiated into the scene, after which the tests look up components and compare their state.
 * Component types and operations that the JSON names must be registered before it is built. After
 * a click that changes the view, the scene is advanced before the next one, and screen positions
 * are read only after a layout.
 */
#include "UiFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiOperations.h"
#include "tests/common/TestFolder.h"

using namespace Engine;

namespace {

// A game component that asks the container for the UI, as screens do.
class NeedsUi : public Component {
    WY_COMPONENT(NeedsUi)
public:
    // Runs while the content is built, so both pointers are set by the time the test looks at
    // them. They are borrowed from the container; the component does not own them.
    void Inject(Container& c) override {
        graph = c.Resolve<NavigationGraphController>();
        ui = c.Resolve<UiSystem>();
    }
    // Bound to a button by name in the JSON; the count shows that a click arrived exactly once.
    void Restart() { ++restarts; }
    NavigationGraphController* graph = nullptr;
    UiSystem* ui = nullptr;
    int restarts = 0;
};

}  // namespace

class UiContent : public UiFixture {};

TEST_F(UiContent, TheDemoContentPassesTheContentCheck) {
    // The check gathers its errors into a list, which the filter then cuts down to files below ui/
    // but outside ui/game/. An error in ui/demo_menu.json would stay and fail the test.
    ContentErrors errors = content->CheckFolder("ui");
    // The game's own screens (and the game templates they hold) name game
    // components; the game's tests check them with the game's types.
    std::erase_if(errors.items,
                  [](const ContentError& e) { return e.file.starts_with("ui/game/") || !e.file.starts_with("ui/"); });
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
}

TEST_F(UiContent, TheContentCheckReportsABrokenGraph) {
    WyTest::TestFolder folder("wy-ui-content");
    const auto dir = folder.Path();
    std::filesystem::create_directories(dir / "ui");
    {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the check reads it. Its one transition leads to "Gone", which is not
        // among the nodes.
        std::ofstream(dir / "ui" / "graph.json")
            << R"({"navigationGraph": {"start": "Menu", "nodes": [{"name": "Menu"}], "transitions": [{"from": "Menu", "event": "x", "to": "Gone"}]}})";
    }
    // A library of its own, rooted in the temporary folder, that shares the fixture's registry of
    // component types.
    ContentLibrary other(dir, registry);
    // The UI kinds are registered per library, so this one needs them before its check can judge a
    // navigation graph.
    RegisterUiContentKinds(other);
    ContentErrors errors = other.CheckFolder("ui");
    // Asserts, because the lines below read the first item, which an empty list does not have.
    ASSERT_EQ(errors.Count(), 1u) << errors.ToString();
    EXPECT_EQ(errors.items[0].file, "ui/graph.json");
    // The path leads to the field at fault: the target of the first transition, counted from 0.
    EXPECT_EQ(errors.items[0].path, "/navigationGraph/transitions/0/to");
}

TEST_F(UiContent, TheDemoMenuWorksHeadless) {
    ContentErrors errors;
    auto tpl = content->LoadTemplate("ui/demo_menu.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    ASSERT_NE(content->Instantiate(*tpl, *scene, nullptr, errors), nullptr) << errors.ToString();
    auto* graph = NavigationGraphController::Of(*scene);
    ASSERT_NE(graph, nullptr);
    std::vector<std::string> heard;
    // Records the names of the graph's events in order, for the comparison at the end.
    auto sub = graph->EventCame().Subscribe([&](const std::string& e) { heard.push_back(e); });
    scene->Advance(0.5f);
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    EXPECT_TRUE(ui->Click("SettingsButton"));
    scene->Advance(0.5f);
    EXPECT_EQ(graph->ActiveNode(), "Settings");
    // The settings view covers the menu: a tap on the start button's place hits the dimmed backdrop.
    ui->Layout();
    auto& start = Get<RectTransform>("StartButton");
    // Unlike Click, which takes an element's name, Tap takes a screen point and hits whatever lies
    // on top there.
    ui->Tap(start.ToScreen(start.Rect().Center()));
    EXPECT_EQ(graph->ActiveNode(), "Settings");
    auto& sound = Get<Toggle>("SoundToggle");
    EXPECT_TRUE(sound.IsOn());
    EXPECT_TRUE(ui->Click("SoundToggle"));
    EXPECT_FALSE(sound.IsOn());
    // The toggle's mark is an object of its own, switched off together with the value.
    EXPECT_FALSE(ui->FindElement("SettingsView/Panel/SoundToggle/On")->ActiveSelf());
    EXPECT_FLOAT_EQ(Get<Slider>("VolumeSlider").Value(), 7);
    EXPECT_TRUE(ui->Click("BackButton"));
    // Time for the menu to come back before its start button is clicked.
    scene->Advance(0.5f);
    EXPECT_TRUE(ui->Click("StartButton"));
    // "start-clicked" appears once, and last: the earlier tap on the covered button sent nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"settings-clicked", "back-clicked", "start-clicked"}));
    EXPECT_EQ(graph->ActiveNode(), "Playing");
}

TEST_F(UiContent, GameComponentsResolveTheUiInInject) {
    registry.RegisterComponent<NeedsUi>();
    // Operations are found by component type and name, so this has to come before the build, whose
    // button refers to both.
    UiOperations::Register<NeedsUi>("Restart", &NeedsUi::Restart);
    Build(R"({"name": "Root", "components": [{"type": "Canvas"}, {"type": "NavigationGraphController"}, {"type": "NeedsUi"}],
              "children": [{"name": "Again", "components": [{"type": "RectTransform"}, {"type": "UIImage"}, {"type": "Button",
                  "_onClick": [{"_component": "NeedsUi", "_operation": "Restart"}]}]}]})");
    // NeedsUi sits on the root and the button on a child; the click still finds it by its type.
    auto* needs = scene->FindComponent<NeedsUi>();
    EXPECT_EQ(needs->graph, scene->FindComponent<NavigationGraphController>());
    EXPECT_EQ(needs->ui, ui.get());
    EXPECT_TRUE(ui->Click("Again"));
    EXPECT_EQ(needs->restarts, 1);
}

TEST_F(UiContent, ProgressBarFillsItsImageOrStretchesItsBar) {
    Build(R"({"name": "Loading", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ring", "components": [{"type": "RectTransform"}, {"type": "UIImage", "_fillMethod": "Radial"},
                                        {"type": "ProgressBar", "_fill": "Ring"}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "ProgressBar", "_fill": "Bar/Fill"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1]}]}]}]})");
    // Ring's fill is an image with a fill method, so the value goes to its fill amount. Bar's fill
    // has only a rectangle, and there the value moves the right anchor.
    Get<ProgressBar>("Ring").SetValue(0.6f);
    EXPECT_FLOAT_EQ(Get<UIImage>("Ring").FillAmount(), 0.6f);
    // Values past the end are clamped: 1.5 is kept as 1.
    Get<ProgressBar>("Bar").SetValue(1.5f);
    EXPECT_FLOAT_EQ(Get<ProgressBar>("Bar").Value(), 1.0f);
    Get<ProgressBar>("Bar").SetValue(0.25f);
    // The fill reaches from anchor 0 to 0.25, a quarter of the bar's width, whatever that width
    // is.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill").AnchorMax().x, 0.25f);
}
