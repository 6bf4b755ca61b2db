/*
 * Routes named UI events through the navigation graph and hands the names that come back to
 * handlers. Raise sends a name to the graph while a subscription to it is active, and OnEventCame
 * then gets it from the graph's event; otherwise Raise calls OnEventCame itself. OnEnable makes
 * the subscription and OnDisable drops it, while the handler list outlives both.
 */
#include "game/flow/EventUIDispatcher.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"

namespace Game {

bool EventUIDispatcher::IsKnownName(std::string_view eventString) {
    static constexpr std::string_view NAMES[] = {"start-clicked", "level-loaded", "died",            "ToMenu",
                                                 "Exit",          "back-clicked", "settings-clicked",
                                                 "garage-clicked", "store-clicked", "receive-clicked"};
    for (std::string_view n : NAMES)
        if (n == eventString) return true;
    return false;
}

void EventUIDispatcher::Visit(Engine::SettingsVisitor& v) { v.Field("_graphController", _graphController); }

void EventUIDispatcher::Inject(Engine::Container& c) {
    // A graph set in content wins over the container's.
    if (!_graphController) _graphController = c.Resolve<Engine::NavigationGraphController>();
}

void EventUIDispatcher::OnEnable() { Listen(); }

void EventUIDispatcher::OnDisable() { _graphSubscription = {}; }

void EventUIDispatcher::SetGraphController(Engine::NavigationGraphController* graph) {
    _graphController = graph;
    // Dropped first, or the old graph's events would still reach the handlers. A null graph makes
    // an enabled component look one up in the scene again.
    _graphSubscription = {};
    if (IsActiveAndEnabled()) Listen();
}

void EventUIDispatcher::Listen() {
    if (!_graphController) _graphController = Engine::NavigationGraphController::Of(GetScene());
    Engine::NavigationGraphController* graph = _graphController.Get();
    if (!graph) return;
    _graphSubscription = graph->EventCame().Subscribe([this](const std::string& name) { OnEventCame(name); });
}

void EventUIDispatcher::Raise(const std::string& eventString) {
    Raised.push_back(eventString);
    Engine::NavigationGraphController* graph = _graphController.Get();
    // While disabled there is no subscription to bring the name back from the graph, so the direct
    // call keeps the handlers working.
    if (graph && _graphSubscription.IsActive()) graph->SendEvent(eventString);
    else OnEventCame(eventString);
}

void EventUIDispatcher::OnEventCame(const std::string& eventString) {
    EventCame.Invoke(eventString);
    auto it = _handlers.find(eventString);
    if (it == _handlers.end()) return;
    // A handler may add handlers: walk a copy so the list can grow meanwhile.
    const std::vector<std::function<void()>> handlers = it->second;
    // Handlers added during this walk first run at the next event of the name. Calling an empty
    // std::function would throw, hence the check.
    for (const auto& handler : handlers)
        if (handler) handler();
}

void EventUIDispatcher::AddHandler(const std::string& eventString, std::function<void()> handler) {
    _handlers[eventString].push_back(std::move(handler));
}

void EventUIDispatcher::GoToNode(const std::string& nodeName) {
    Engine::NavigationGraphController* graph = _graphController.Get();
    if (!graph) {
        LogWarning("No navigation graph to go to node \"" + nodeName + "\"");
        return;
    }
    if (!graph->Graph().FindNode(nodeName)) {
        LogWarning("The navigation graph has no node \"" + nodeName + "\"");
        return;
    }
    if (graph->ActiveNode() != nodeName) graph->GoToNode(nodeName);
}

}  // namespace Game
