#pragma once
// The screens' navigation as content:
//   {"navigationGraph": {
//      "start": "Menu",
//      "nodes": [{"name": "Menu", "views": ["MenuView"]},
//                {"name": "Settings", "views": ["MenuView", "SettingsView"], "instant": false},
//                {"name": "Death", "views": ["DeathView"], "back": ["ContinueButton"]}],
//      "transitions": [{"from": "Menu", "event": "settings-clicked", "to": "Settings"},
//                      {"from": "*", "event": "ToMenu", "to": "Menu"}]}}
// A node names the views visible while it is active; entering it shows those
// and hides the graph's other views. A transition is taken when its event
// arrives while its "from" node is active ("*": any node). A node's "back"
// names the buttons the device's back key presses there, the first one shown
// (the screen's own way on); a node that names none steps back instead.
#include "engine/content/FieldCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ContentErrors;

struct NavigationNode {
    std::string name;
    std::vector<std::string> views;
    bool instant = false;  // views change without their animations
    std::vector<std::string> back;  // buttons the back key presses here, the first one shown
};

struct NavigationTransition {
    std::string from;  // a node name or "*"
    std::string event;
    std::string to;
};

class NavigationGraph {
public:
    static constexpr std::string_view FILE_KEY = "navigationGraph";
    static constexpr std::string_view ANY_NODE = "*";

    /// Reads a graph file's JSON; every fault goes to `errors` at its place.
    /// Returns false when the graph is unusable.
    bool Parse(const Json& fileJson, const std::string& file, ContentErrors& errors);

    const std::string& Start() const { return _start; }
    const std::vector<NavigationNode>& Nodes() const { return _nodes; }
    const std::vector<NavigationTransition>& Transitions() const { return _transitions; }
    const NavigationNode* FindNode(std::string_view name) const;
    /// The node an event leads to from `active`, or nullptr when none does.
    const NavigationNode* Next(std::string_view active, std::string_view event) const;
    /// Every view any node names, once each, in order of first mention.
    std::vector<std::string> AllViews() const;

    void AddNode(NavigationNode node) { _nodes.push_back(std::move(node)); }
    void AddTransition(NavigationTransition t) { _transitions.push_back(std::move(t)); }
    void SetStart(std::string node) { _start = std::move(node); }

private:
    std::string _start;
    std::vector<NavigationNode> _nodes;
    std::vector<NavigationTransition> _transitions;
};

}  // namespace Engine
