#pragma once
// Runs a navigation graph in the scene: keeps the active node, shows and
// hides the views the nodes name, takes transitions on named events, and
// reports every named event it receives (from code or from a UI control) to
// its listeners — the game's UI event channel listens to EventCame.
// It binds itself in the container of the tree it arrives with.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/NavigationGraph.h"

#include <set>
#include <string>

namespace Engine {

class Scene;
class UIView;

class NavigationGraphController : public Component {
    WY_COMPONENT(NavigationGraphController)
public:
    void Visit(SettingsVisitor& v) override;
    void Install(Container& c) override;
    void Inject(Container& c) override;
    void Awake() override;
    void Start() override;

    /// The controller of a scene: the one bound in its container, else the first found.
    static NavigationGraphController* Of(Scene& scene);

    /// Loads the graph from a content file; logs its faults and returns false when unusable.
    bool LoadGraph(const std::string& contentPath);
    void SetGraph(NavigationGraph graph, std::string source = "code");
    const NavigationGraph& Graph() const { return _graphData; }

    const std::string& ActiveNode() const { return _active; }
    /// Goes to a node: shows its views and hides the graph's others. An unknown
    /// name logs a warning and changes nothing; the active node is left as it is.
    /// Returns true when the node changed.
    bool GoToNode(const std::string& nodeName);
    /// Enters the graph's start node (done by Start when nothing entered a node yet).
    void EnterStart();
    /// A named event: takes the transition it triggers from the active node,
    /// then reports it to EventCame listeners.
    void SendEvent(const std::string& eventName);

    Event<const std::string&>& EventCame() { return _eventCame; }
    /// (previous node, new node)
    Event<const std::string&, const std::string&>& NodeChanged() { return _nodeChanged; }

    /// The view known to the graph by this name (inactive ones included).
    UIView* FindView(const std::string& viewName);

private:
    void Enter(const NavigationNode& node, bool first);

    std::string _graph;  // content path of the graph file
    NavigationGraph _graphData;
    std::string _source;
    bool _hasGraph = false;
    std::string _active;
    std::set<std::string> _warnedViews;
    Event<const std::string&> _eventCame;
    Event<const std::string&, const std::string&> _nodeChanged;
};

}  // namespace Engine
