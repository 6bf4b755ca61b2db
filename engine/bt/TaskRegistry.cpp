/*
 * Maps the type names used in tree files to factories that make a fresh object per call. The
 * constructor fills the maps through the same templates other subsystems use, and registering a
 * name again replaces its factory. Unknown names give null or a fallback text, which leaves the
 * error report to the caller. The name lists come out sorted, as the maps are ordered.
 */
#include "engine/bt/TaskRegistry.h"

#include "engine/bt/Cooldown.h"
#include "engine/bt/Inverter.h"
#include "engine/bt/Parallel.h"
#include "engine/bt/PrioritySelector.h"
#include "engine/bt/Repeater.h"
#include "engine/bt/Selector.h"
#include "engine/bt/Sequence.h"
#include "engine/bt/TimeLimit.h"
#include "engine/bt/UntilFailure.h"
#include "engine/bt/UntilSuccess.h"
#include "engine/bt/Wait.h"
#include "engine/scene/Component.h"

namespace Engine {

TaskRegistry::TaskRegistry() {
    RegisterTask<Sequence>();
    RegisterTask<Selector>();
    RegisterTask<PrioritySelector>();
    RegisterTask<Parallel>();
    RegisterTask<Inverter>();
    RegisterTask<Repeater>();
    RegisterTask<UntilFailure>();
    RegisterTask<UntilSuccess>();
    RegisterTask<Cooldown>();
    RegisterTask<TimeLimit>();
    RegisterTask<Wait>();

    RegisterVariable<SharedVariable<bool>>("Bool");
    RegisterVariable<SharedVariable<int>>("Int");
    RegisterVariable<SharedVariable<float>>("Float");
    RegisterVariable<SharedVariable<std::string>>("String");
    RegisterVariable<SharedVariable<Vec3>>("Vec3");
    // Entity and Component hold types outside SharedJsonValue, so a tree file can give them no
    // first value but null.
    RegisterVariable<SharedVariable<Ref<Entity>>>("Entity");
    RegisterVariable<SharedVariable<Ref<Component>>>("Component");
}

std::unique_ptr<Task> TaskRegistry::CreateTask(std::string_view type) const {
    auto it = _tasks.find(type);
    return it == _tasks.end() ? nullptr : it->second();
}

std::vector<std::string> TaskRegistry::TaskTypes() const {
    std::vector<std::string> out;
    for (auto& [name, _] : _tasks) out.push_back(name);
    return out;
}

std::unique_ptr<SharedVariableBase> TaskRegistry::CreateVariable(std::string_view type) const {
    auto it = _variables.find(type);
    return it == _variables.end() ? nullptr : it->second();
}

std::vector<std::string> TaskRegistry::VariableTypes() const {
    std::vector<std::string> out;
    for (auto& [name, _] : _variables) out.push_back(name);
    return out;
}

// Goes from the C++ class back to its name. A class registered under two names reports the later
// one, though both names still create it.
std::string TaskRegistry::VariableTypeName(std::type_index type) const {
    auto it = _variableNames.find(type);
    return it == _variableNames.end() ? "an unregistered type" : it->second;
}

}  // namespace Engine
