/*
 * Reads a navigation graph from JSON and answers which node an event leads to. Parse collects
 * nodes first, since the start name and the transitions are checked against them, and it carries
 * on past most faults so that one run reports as many as possible. Each fault carries a path into
 * the JSON. Lookups afterwards are plain scans in file order, so where entries compete the earlier
 * one wins.
 */
#include "engine/ui/NavigationGraph.h"

#include "engine/content/ContentError.h"

#include <set>

namespace Engine {

namespace {

// Returns true only when a non-empty string was stored; otherwise `out` keeps its old value. A
// missing key is a fault only when `required` is set, but a present key of the wrong type always
// is.
bool ReadString(const Json& obj, const char* key, std::string& out, const std::string& file, const std::string& path,
                ContentErrors& errors, bool required = true) {
    if (!obj.contains(key)) {
        if (required) errors.Add(file, path, std::string("missing \"") + key + "\"");
        return false;
    }
    const Json& v = obj[key];
    if (!v.is_string() || v.get<std::string>().empty()) {
        errors.Add(file, path + "/" + key, "expected a non-empty string, found " + JsonTypeName(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

// An optional list of names under `key` ("views", "back"), each a non-empty string.
void ReadNames(const Json& node, const char* key, const char* what, std::vector<std::string>& out, const std::string& file,
               const std::string& path, ContentErrors& errors) {
    if (!node.contains(key)) return;
    const Json& list = node[key];
    const std::string at = path + "/" + key;
    if (!list.is_array()) {
        errors.Add(file, at, std::string("expected a list of ") + what + " names, found " + JsonTypeName(list));
        return;
    }
    for (size_t k = 0; k < list.size(); ++k) {
        // A bad entry is reported under its index, as in /navigationGraph/nodes/2/views/1, and
        // skipped, while the good names around it are kept in order.
        if (list[k].is_string() && !list[k].get<std::string>().empty()) out.push_back(list[k].get<std::string>());
        else errors.Add(file, at + "/" + std::to_string(k), std::string("expected a ") + what + " name, found " + JsonTypeName(list[k]));
    }
}

}  // namespace

bool NavigationGraph::Parse(const Json& fileJson, const std::string& file, ContentErrors& errors) {
    // `errors` may already hold faults from other files, so success is judged by whether the count
    // grows during this call: 3 before and 3 after is a success, 3 and 4 is not.
    const size_t before = errors.Count();
    *this = NavigationGraph();
    const std::string root = "/" + std::string(FILE_KEY);
    if (!fileJson.is_object() || !fileJson.contains(FILE_KEY) || !fileJson[FILE_KEY].is_object()) {
        errors.Add(file, root, "expected an object with \"start\", \"nodes\" and \"transitions\"");
        return false;
    }
    const Json& g = fileJson[FILE_KEY];
    // An unknown key counts as a fault and makes Parse return false, so a misspelt "transitions"
    // is noticed instead of leaving a graph without any.
    for (auto it = g.begin(); it != g.end(); ++it)
        if (it.key() != "start" && it.key() != "nodes" && it.key() != "transitions")
            errors.Add(file, root + "/" + it.key(), "unknown key (expected \"start\", \"nodes\" or \"transitions\")");

    if (!g.contains("nodes") || !g["nodes"].is_array() || g["nodes"].empty()) {
        errors.Add(file, root + "/nodes", "expected a non-empty list of nodes");
    } else {
        std::set<std::string> names;
        for (size_t i = 0; i < g["nodes"].size(); ++i) {
            const Json& n = g["nodes"][i];
            const std::string path = root + "/nodes/" + std::to_string(i);
            if (!n.is_object()) {
                errors.Add(file, path, "expected a node object, found " + JsonTypeName(n));
                continue;
            }
            NavigationNode node;
            // A node without a usable name is dropped before its other keys are checked.
            // Transitions that meant to reach it are then reported as well.
            if (!ReadString(n, "name", node.name, file, path, errors)) continue;
            // The duplicate is still added below, but FindNode returns the first of the two.
            if (!names.insert(node.name).second) errors.Add(file, path + "/name", "a second node named '" + node.name + "'");
            if (node.name == ANY_NODE) errors.Add(file, path + "/name", "'*' stands for any node and cannot name one");
            ReadNames(n, "views", "view", node.views, file, path, errors);
            ReadNames(n, "back", "button", node.back, file, path, errors);
            if (n.contains("instant")) {
                if (n["instant"].is_boolean()) node.instant = n["instant"].get<bool>();
                else errors.Add(file, path + "/instant", "expected true or false, found " + JsonTypeName(n["instant"]));
            }
            for (auto it = n.begin(); it != n.end(); ++it)
                if (it.key() != "name" && it.key() != "views" && it.key() != "instant" && it.key() != "back")
                    errors.Add(file, path + "/" + it.key(),
                               "unknown key (expected \"name\", \"views\", \"instant\" or \"back\")");
            _nodes.push_back(std::move(node));
        }
    }

    // The name is looked up only if it could be read, so a missing "start" gives one fault and not
    // two.
    if (ReadString(g, "start", _start, file, root, errors) && !FindNode(_start))
        errors.Add(file, root + "/start", "no node named '" + _start + "'");

    if (g.contains("transitions")) {
        const Json& ts = g["transitions"];
        if (!ts.is_array()) errors.Add(file, root + "/transitions", "expected a list of transitions, found " + JsonTypeName(ts));
        else
            for (size_t i = 0; i < ts.size(); ++i) {
                const Json& t = ts[i];
                const std::string path = root + "/transitions/" + std::to_string(i);
                if (!t.is_object()) {
                    errors.Add(file, path, "expected a transition object, found " + JsonTypeName(t));
                    continue;
                }
                NavigationTransition tr;
                bool ok = ReadString(t, "from", tr.from, file, path, errors);
                // The read stands before `&& ok` so that it runs even after an earlier failure;
                // the other way round, a transition lacking both "from" and "event" would report
                // only the first.
                ok = ReadString(t, "event", tr.event, file, path, errors) && ok;
                ok = ReadString(t, "to", tr.to, file, path, errors) && ok;
                if (!ok) continue;
                // The wildcard is accepted here alone; "to" has to match a node.
                if (tr.from != ANY_NODE && !FindNode(tr.from)) errors.Add(file, path + "/from", "no node named '" + tr.from + "'");
                if (!FindNode(tr.to)) errors.Add(file, path + "/to", "no node named '" + tr.to + "'");
                for (auto it = t.begin(); it != t.end(); ++it)
                    if (it.key() != "from" && it.key() != "event" && it.key() != "to")
                        errors.Add(file, path + "/" + it.key(), "unknown key (expected \"from\", \"event\" or \"to\")");
                // Kept even if a name above was unknown; Parse returns false in that case, and
                // Next yields nullptr for a target that FindNode can't find.
                _transitions.push_back(std::move(tr));
            }
    }
    return errors.Count() == before;
}

// The pointer leads into _nodes, so adding a node or parsing again can leave it dangling. Don't
// hold it across either.
const NavigationNode* NavigationGraph::FindNode(std::string_view name) const {
    for (const auto& n : _nodes)
        if (n.name == name) return &n;
    return nullptr;
}

// Runs two passes so that file order can't let a "*" entry beat a specific one. With "*" to Menu
// listed before Settings to Death for the same event, Settings still goes to Death and other nodes
// go to Menu. The first match in a pass decides, even when its target is unknown: nullptr comes
// back without trying the wildcards.
const NavigationNode* NavigationGraph::Next(std::string_view active, std::string_view event) const {
    // A transition from the active node wins over one from any node.
    for (const auto& t : _transitions)
        if (t.event == event && t.from == active) return FindNode(t.to);
    for (const auto& t : _transitions)
        if (t.event == event && t.from == ANY_NODE) return FindNode(t.to);
    return nullptr;
}

// The set only detects repeats, while the vector keeps the order. Nodes listing [MenuView],
// [MenuView, SettingsView] and [DeathView] give MenuView, SettingsView, DeathView.
std::vector<std::string> NavigationGraph::AllViews() const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& n : _nodes)
        for (const auto& v : n.views)
            if (seen.insert(v).second) out.push_back(v);
    return out;
}

}  // namespace Engine
