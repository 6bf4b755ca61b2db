// The UI event channel: handler order and duplicates, names with no handler,
// the round trip through the navigation graph, and GoToNode.
#include "game/flow/EventUIDispatcher.h"

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"

#include <gtest/gtest.h>

namespace {

// No graph is attached in this test, so Raise and OnEventCame both go straight to the handlers.
TEST(EventUIDispatcher, HandlersRunInOrderOfRegistrationAndUnknownNamesAreIgnored) {
    Engine::Scene scene;
    auto& ui = scene.CreateEntity("UI").AddComponent<Game::EventUIDispatcher>();
    std::vector<std::string> calls;
    ui.AddHandler("ToMenu", [&] { calls.push_back("level"); });
    ui.AddHandler("ToMenu", [&] { calls.push_back("cars"); });
    auto twice = [&] { calls.push_back("twice"); };
    ui.AddHandler("Exit", twice);
    // Registering the same callable again adds a second entry instead of replacing the first, so
    // one "Exit" runs it twice.
    ui.AddHandler("Exit", twice);
    ui.OnEventCame("ToMenu");
    // Differs from "ToMenu" in case only and reaches nobody: names are matched exactly.
    ui.OnEventCame("toMenu");
    ui.OnEventCame("nobody-listens");
    ui.Raise("Exit");
    EXPECT_EQ(calls, (std::vector<std::string>{"level", "cars", "twice", "twice"}));
}

TEST(EventUIDispatcher, RaisedNamesGoThroughTheGraphAndComeBack) {
    Engine::Scene scene;
    auto& root = scene.CreateEntity("UI");
    // The root stays inactive until the graph, its start node and the dispatcher's link to it are
    // in place, so activation starts from a complete setup.
    root.SetActive(false);
    auto& graph = root.AddComponent<Engine::NavigationGraphController>();
    Engine::NavigationGraph g;
    g.AddNode({"Menu", {}, true});
    g.AddNode({"Death", {}, true});
    g.AddTransition({"*", "died", "Death"});
    g.SetStart("Menu");
    graph.SetGraph(g);
    auto& ui = root.AddComponent<Game::EventUIDispatcher>();
    ui.SetGraphController(&graph);
    root.SetActive(true);
    scene.Tick(1.0f / 60);

    std::vector<std::string> came;
    auto sub = ui.EventCame.Subscribe([&](const std::string& n) { came.push_back(n); });
    int died = 0;
    ui.AddHandler("died", [&] { ++died; });
    ui.Raise("died");
    EXPECT_EQ(died, 1) << "once: through the graph only";
    EXPECT_EQ(graph.ActiveNode(), "Death");
    // No transition is called "start-clicked", yet the name still comes out of EventCame: the
    // graph passes on names that move it nowhere.
    graph.SendEvent("start-clicked");  // a UI control
    EXPECT_EQ(came, (std::vector<std::string>{"died", "start-clicked"}));

    Engine::LogCapture log;
    // The graph has no transition from Death to Menu, so this shows that GoToNode jumps without
    // one.
    ui.GoToNode("Menu");
    EXPECT_EQ(graph.ActiveNode(), "Menu");
    ui.GoToNode("Nowhere");
    EXPECT_EQ(graph.ActiveNode(), "Menu");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[EventUIDispatcher] The navigation graph has no node \"Nowhere\""));
}

}  // namespace
