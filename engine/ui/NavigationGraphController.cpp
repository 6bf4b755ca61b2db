/*
 * Keeps one node of a navigation graph active and shows or hides the scene's views to match. A
 * graph arrives through LoadGraph or SetGraph, and Start, GoToNode and SendEvent all change nodes
 * through Enter, which updates the views and then announces the change. An empty `_active` means
 * that no node has been entered yet, and several methods branch on it.
 */
#include "engine/ui/NavigationGraphController.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIView.h"

namespace Engine {

void NavigationGraphController::Visit(SettingsVisitor& v) { v.Field("_graph", _graph); }

void NavigationGraphController::Install(Container& c) { c.Bind(*this); }

// Asks the container first and searches the scene only when nothing is bound there.
NavigationGraphController* NavigationGraphController::Of(Scene& scene) {
    if (auto* c = scene.GetContainer().Resolve<NavigationGraphController>()) return c;
    return scene.FindComponent<NavigationGraphController>(true);
}

void NavigationGraphController::Inject(Container& c) {
    // Added in code rather than with a template: Install never ran, so bind now, before
    // the components added after it are injected.
    if (!c.Has<NavigationGraphController>()) c.Bind(*this);
}

void NavigationGraphController::Awake() {
    // A graph already supplied in code takes precedence over the one named in the settings.
    if (!_hasGraph && !_graph.empty()) LoadGraph(_graph);
}

void NavigationGraphController::Start() {
    // An earlier SendEvent or GoToNode may already have entered a node, and going to the start
    // node now would undo that.
    if (_active.empty()) EnterStart();
}

bool NavigationGraphController::LoadGraph(const std::string& contentPath) {
    ContentLibrary* content = GetScene().Content();
    if (!content) {
        LogError("cannot load the navigation graph '" + contentPath + "': the scene has no content library");
        return false;
    }
    ContentErrors errors;
    Json json;
    // Parsed into a local, so a failed load leaves the current graph in place.
    NavigationGraph graph;
    if (!content->ReadJson(contentPath, json, errors) || !graph.Parse(json, contentPath, errors)) {
        errors.LogAll(TYPE);
        return false;
    }
    SetGraph(std::move(graph), contentPath);
    return true;
}

void NavigationGraphController::SetGraph(NavigationGraph graph, std::string source) {
    _graphData = std::move(graph);
    _source = std::move(source);
    _hasGraph = true;
    // Lets missing views be warned about afresh for the new graph. `_active` is left alone, so
    // replacing a graph does not by itself enter a node.
    _warnedViews.clear();
}

UIView* NavigationGraphController::FindView(const std::string& viewName) {
    for (UIView* v : GetScene().FindComponents<UIView>(true))
        if (!v->IsDestroying() && v->ViewName() == viewName) return v;
    return nullptr;
}

void NavigationGraphController::EnterStart() {
    if (!_hasGraph) return;
    const NavigationNode* start = _graphData.FindNode(_graphData.Start());
    if (!start) {
        LogWarning("the navigation graph '" + _source + "' has no start node '" + _graphData.Start() + "'");
        return;
    }
    Enter(*start, true);
}

bool NavigationGraphController::GoToNode(const std::string& nodeName) {
    const NavigationNode* node = _hasGraph ? _graphData.FindNode(nodeName) : nullptr;
    if (!node) {
        LogWarning("GoToNode: there is no node named '" + nodeName + "' in the navigation graph '" + _source +
                   "'; staying in '" + _active + "'");
        return false;
    }
    // False also means "already there"; only the unknown name is logged.
    if (node->name == _active) return false;
    Enter(*node, _active.empty());
    return true;
}

void NavigationGraphController::Enter(const NavigationNode& node, bool first) {
    // Copied before `_active` is overwritten, because listeners receive both names at the end.
    std::string previous = _active;
    _active = node.name;
    const std::vector<std::string> all = _graphData.AllViews();
    auto named = [&](const std::string& v) { return std::find(node.views.begin(), node.views.end(), v) != node.views.end(); };
    // Hide first, then show, so a view in both the old and the new node never flickers.
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& name : all) {
            bool show = named(name);
            // Pass 0 handles only views to hide, pass 1 only views to show. Going from a node with
            // [A, B] to one with [B, C] hides A, then calls Show on B and C; B is never hidden.
            if ((pass == 0) == show) continue;
            UIView* view = FindView(name);
            if (!view) {
                // The insert succeeds once per name, so a missing view is logged once per graph
                // rather than on each change of node.
                if (_warnedViews.insert(name).second)
                    LogWarning("the navigation graph '" + _source + "' names the view '" + name + "', which is not in the scene");
                continue;
            }
            if (show) view->Show(node.instant);
            else view->Hide(node.instant || first);  // at the start, views of other nodes simply vanish
        }
    // Comes last, so listeners find the views already told to change and `_active` already set.
    _nodeChanged.Invoke(previous, _active);
}

void NavigationGraphController::SendEvent(const std::string& eventName) {
    if (_hasGraph && _active.empty()) EnterStart();  // an event before Start: the graph begins first
    // A transition leading back to the active node is ignored, so its views are not shown again
    // and no change is announced.
    if (_hasGraph && !_active.empty())
        if (const NavigationNode* next = _graphData.Next(_active, eventName); next && next->name != _active) Enter(*next, false);
    // Raised for every event, even without a graph or a matching transition, and after any change
    // of node it caused.
    _eventCame.Invoke(eventName);
}

}  // namespace Engine
