#pragma once
// The named UI event channel. Game code sends a name with Raise; the name goes
// into the scene's navigation graph (which may change screens on it) and comes
// back, with the names UI controls send, through OnEventCame to the handlers
// registered for exactly that name, in the order they were added.
//
// Names: "start-clicked" (menu start control), "level-loaded" (a new level is
// set up), "died" (the player's car was destroyed in a running match),
// "ToMenu" (leave the level), "Exit" (the player gives up the match).
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class NavigationGraphController;
}

namespace Game {

class EventUIDispatcher : public Engine::Component {
    WY_COMPONENT(EventUIDispatcher)

public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Sends a name into the navigation graph; without a graph it comes straight back to OnEventCame.
    void Raise(const std::string& eventString);
    /// A named event coming back from the navigation graph.
    void OnEventCame(const std::string& eventString);
    /// Appends a handler for a name (no duplicate check; handlers stay for the channel's life).
    void AddHandler(const std::string& eventString, std::function<void()> handler);
    /// Moves the graph to a node unless it is already there; an unknown node is a warning.
    void GoToNode(const std::string& nodeName);

    void SetGraphController(Engine::NavigationGraphController* graph);
    Engine::NavigationGraphController* GraphController() const { return _graphController.Get(); }

    /// Every name the game sends or handles: the ones above and those its UI controls
    /// send ("back-clicked", "settings-clicked", "receive-clicked"). A script sending another is a typing slip.
    static bool IsKnownName(std::string_view eventString);

    /// Every name sent with Raise, in order (tests and the trace).
    std::vector<std::string> Raised;
    /// Every name that came back, before its handlers run (the trace listens).
    Engine::Event<const std::string&> EventCame;

private:
    void Listen();

    Engine::Ref<Engine::NavigationGraphController> _graphController;
    std::map<std::string, std::vector<std::function<void()>>, std::less<>> _handlers;
    Engine::Subscription _graphSubscription;
};

}  // namespace Game
