/*
 * Drives a navigation graph, whose nodes each name the views to show, and checks which node is
 * active and what state each view is in. Events reach the graph directly through SendEvent or from
 * button clicks, and GoToNode jumps without an event. The active node changes within the call,
 * while views of ordinary nodes need further ticks to finish showing or hiding, so tests call
 * Settle() before expecting final states. A separate table of faulty graph files checks that parse
 * errors carry the right location.
 */
#include "UiFixture.h"

#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiOperations.h"

using namespace Engine;

namespace {

// MenuView belongs to both Menu and Settings, so it stays up when moving between them. The "*"
// transition applies from whichever node is active.
const char* GRAPH = R"({"navigationGraph": {
  "start": "Menu",
  "nodes": [
    {"name": "Menu", "views": ["MenuView"]},
    {"name": "Settings", "views": ["MenuView", "SettingsView"], "instant": true},
    {"name": "Game", "views": ["HudView"]},
    {"name": "Death", "views": ["DeathView"]}
  ],
  "transitions": [
    {"from": "Menu", "event": "settings-clicked", "to": "Settings"},
    {"from": "Settings", "event": "back-clicked", "to": "Menu"},
    {"from": "Menu", "event": "level-loaded", "to": "Game"},
    {"from": "Game", "event": "died", "to": "Death"},
    {"from": "*", "event": "ToMenu", "to": "Menu"}
  ]}})";

// Loose is a view that no node in GRAPH lists. Start sends an event without a transition, Gear
// sends one that leads from Menu to Settings, and Close hides its view directly, with no event for
// the graph.
const char* SCREEN = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "MenuView", "components": [{"type": "RectTransform"}, {"type": "UIView"}], "children": [
        {"name": "Start", "components": [{"type": "RectTransform"}, {"type": "UIImage"}, {"type": "Button",
            "_onClick": [{"_event": "start-clicked"}]}]},
        {"name": "Gear", "components": [{"type": "RectTransform"}, {"type": "UIImage"}, {"type": "Button",
            "_onClick": [{"_event": "settings-clicked"}]}]}]},
    {"name": "SettingsView", "components": [{"type": "RectTransform"}, {"type": "UIView"}], "children": [
        {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "UIImage"}, {"type": "Button",
            "_onClick": [{"_component": "UIView", "_operation": "Hide", "_targetName": "SettingsView"}]}]}]},
    {"name": "HudView", "components": [{"type": "RectTransform"}, {"type": "UIView"}]},
    {"name": "DeathView", "components": [{"type": "RectTransform"}, {"type": "UIView"}]},
    {"name": "Loose", "components": [{"type": "RectTransform"}, {"type": "UIView"}]}]})";

}  // namespace

class Navigation : public UiFixture {
protected:
    // The order matters: the views must exist and the graph must be set before the first Tick,
    // because that is when the start node is entered.
    void SetUp() override {
        Build(SCREEN);
        Entity& e = scene->CreateEntity("Graph");
        graph = &e.AddComponent<NavigationGraphController>();
        NavigationGraph g;
        ContentErrors errors;
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with an empty graph.
        ASSERT_TRUE(g.Parse(Json::parse(GRAPH), "graph.json", errors)) << errors.ToString();
        graph->SetGraph(std::move(g), "graph.json");
        // Records the event together with the node active when the callback runs. A move has
        // already happened by then, so "settings-clicked" sent from Menu is heard as
        // "settings-clicked@Settings".
        sub = graph->EventCame().Subscribe([this](const std::string& name) { heard.push_back(name + "@" + graph->ActiveNode()); });
        scene->Tick(1 / 60.0f);  // Start enters the start node
    }
    // The result of FindView is dereferenced unchecked, so the name must exist in SCREEN. It need
    // not be listed by the graph: Loose is found too.
    UIView& ViewOf(const char* name) { return *graph->FindView(name); }
    // Thirty ticks of 1/30 s make one second of scene time, enough for views in Showing or Hiding
    // to reach their final state.
    void Settle() {
        for (int i = 0; i < 30; ++i) scene->Tick(1 / 30.0f);
    }

    NavigationGraphController* graph = nullptr;
    std::vector<std::string> heard;
    // Declared after heard, so it is destroyed before the vector its callback writes to.
    Subscription sub;
};

TEST_F(Navigation, StartNodeShowsItsViewsAndHidesTheGraphsOthersAtOnce) {
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    EXPECT_TRUE(ViewOf("MenuView").IsShownOrShowing());
    // Only one tick has passed, so Hidden rather than Hiding shows that entering the start node
    // skips the hide transition.
    for (const char* v : {"SettingsView", "HudView", "DeathView"}) EXPECT_EQ(ViewOf(v).State(), ViewState::Hidden) << v;
    EXPECT_EQ(ViewOf("Loose").State(), ViewState::Visible);  // not the graph's: left alone
}

TEST_F(Navigation, NamedEventsMoveBetweenNodesAndAreReportedBack) {
    graph->SendEvent("settings-clicked");
    EXPECT_EQ(graph->ActiveNode(), "Settings");
    EXPECT_EQ(ViewOf("SettingsView").State(), ViewState::Visible);  // an instant node
    EXPECT_TRUE(ViewOf("MenuView").IsShownOrShowing());
    graph->SendEvent("unknown-event");  // no transition: reported, nothing moves
    graph->SendEvent("back-clicked");
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    EXPECT_EQ(ViewOf("SettingsView").State(), ViewState::Hiding);
    graph->SendEvent("died");  // no transition from Menu on "died"
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    graph->SendEvent("level-loaded");
    // No ticks run between these events, so Menu, Game, Death and Menu follow each other while
    // views are still changing. After Settle() only the last node's views may remain.
    graph->SendEvent("died");
    graph->SendEvent("ToMenu");  // from any node
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"settings-clicked@Settings", "unknown-event@Settings", "back-clicked@Menu",
                                               "died@Menu", "level-loaded@Game", "died@Death", "ToMenu@Menu"}));
    EXPECT_EQ(ViewOf("MenuView").State(), ViewState::Visible);
    EXPECT_EQ(ViewOf("DeathView").State(), ViewState::Hidden);
}

TEST_F(Navigation, ControlsSendEventsAndCallOperations) {
    Settle();
    EXPECT_TRUE(ui->Click("Start"));
    EXPECT_TRUE(ui->Click("Gear"));
    EXPECT_EQ(heard, (std::vector<std::string>{"start-clicked@Menu", "settings-clicked@Settings"}));
    Settle();
    EXPECT_TRUE(ui->Click("Close"));  // calls UIView.Hide on the settings view
    Settle();
    EXPECT_EQ(ViewOf("SettingsView").State(), ViewState::Hidden);
}

TEST_F(Navigation, GoToNodeWithAnUnknownNameWarnsAndChangesNothing) {
    LogCapture log;
    graph->SendEvent("settings-clicked");
    Settle();
    EXPECT_FALSE(graph->GoToNode("Setings"));
    EXPECT_EQ(graph->ActiveNode(), "Settings");
    EXPECT_EQ(ViewOf("SettingsView").State(), ViewState::Visible);
    EXPECT_EQ(ViewOf("MenuView").State(), ViewState::Visible);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[NavigationGraphController] GoToNode: there is no node named 'Setings'"))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    // False therefore covers two cases, an unknown name and a node that is already active.
    EXPECT_FALSE(graph->GoToNode("Settings"));  // the active node: nothing to do
    // GRAPH has no transition from Settings to Game, so a direct jump does not need one. Game is
    // not instant, which leaves the views in Showing and Hiding right after the call.
    EXPECT_TRUE(graph->GoToNode("Game"));
    EXPECT_EQ(ViewOf("HudView").State(), ViewState::Showing);
    EXPECT_EQ(ViewOf("SettingsView").State(), ViewState::Hiding);
}

TEST_F(Navigation, ABadOperationWiringWarnsWithItsNames) {
    LogCapture log;
    Entity* start = ui->FindElement("Start");
    auto& button = *start->GetComponent<Button>();
    // Both entries are added behind the button's own "start-clicked" action. The click still
    // returns true, and the second entry is tried although the first one fails.
    button.OnClickActions().push_back({"", "UIView", "Explode", nullptr, "SettingsView"});
    button.OnClickActions().push_back({"", "NoSuchComponent", "Show", nullptr, ""});
    EXPECT_TRUE(ui->Click("Start"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'UIView' has no operation 'Explode'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot find 'NoSuchComponent' in the scene to call 'Show' on"));
}

TEST(NavigationGraphFile, FaultsAreLocated) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"navigationGraph": {"start": "Nowhere", "nodes": [{"name": "A"}]}})", "/navigationGraph/start", "no node named 'Nowhere'"},
        {R"({"navigationGraph": {"start": "A", "nodes": [{"name": "A"}, {"name": "A"}]}})", "/navigationGraph/nodes/1/name", "a second node"},
        {R"({"navigationGraph": {"start": "A", "nodes": [{"name": "A", "views": [3]}]}})", "/navigationGraph/nodes/0/views/0", "expected a view name"},
        {R"({"navigationGraph": {"start": "A", "nodes": [{"name": "A"}], "transitions": [{"from": "A", "event": "go", "to": "B"}]}})",
         "/navigationGraph/transitions/0/to", "no node named 'B'"},
        {R"({"navigationGraph": {"start": "A", "nodes": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}})",
         "/navigationGraph/transitions/0", "missing \"event\""},
        {R"({"navigationGraph": {"start": "A", "nodes": [{"name": "A", "view": ["X"]}]}})", "/navigationGraph/nodes/0/view", "unknown key"},
        {R"({"navigationGraph": {"start": "A", "nodes": []}})", "/navigationGraph/nodes", "non-empty list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        NavigationGraph g;
        ContentErrors errors;
        EXPECT_FALSE(g.Parse(Json::parse(c.json), "ui/bad.json", errors));
        bool found = false;
        // File and path must match exactly, the message only in part, and all on the same error.
        // Further errors for the same document do not fail the case.
        for (auto& e : errors.items) found |= e.file == "ui/bad.json" && e.path == c.path && e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << errors.ToString();
    }
}
