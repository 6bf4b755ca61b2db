/*
 * Keeps one table of marked members for the whole program, keyed by component type name. Add
 * filters a type's list and stores what passes, and Of reads it back.
 */
#include "libs/debugtool/DebugMarks.h"

#include "engine/log/Log.h"

#include <map>
#include <set>

namespace Velmor::DebugTool {
namespace {

// The table is built on first use, so a registration made during static initialisation finds it
// ready. The transparent std::less<> lets Of search by string_view without building a string.
std::map<std::string, std::vector<MarkedMember>, std::less<>>& Table() {
    static std::map<std::string, std::vector<MarkedMember>, std::less<>> table;
    return table;
}

}  // namespace

bool MarkedMembers::Add(std::string_view type, std::vector<MarkedMember> members) {
    bool sound = true;
    std::vector<MarkedMember>& kept = Table()[std::string(type)];
    // Registering a type again replaces its earlier list.
    kept.clear();
    std::set<std::string> names;
    for (MarkedMember& m : members) {
        if (m.name.empty()) {
            Engine::Log::Error("MarkedMembers", "A marked member of '" + std::string(type) + "' has no name");
            sound = false;
        } else if (!names.insert(m.name).second) {
            Engine::Log::Error("MarkedMembers", "'" + m.name + "' of '" + std::string(type) + "' is marked twice");
            sound = false;
        } else {
            kept.push_back(std::move(m));
        }
    }
    return sound;
}

const std::vector<MarkedMember>& MarkedMembers::Of(std::string_view type) {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::vector<MarkedMember> none;
    auto it = Table().find(type);
    return it == Table().end() ? none : it->second;
}

}  // namespace Velmor::DebugTool
