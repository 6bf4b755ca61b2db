#pragma once
// Every task type and shared-variable type a tree file may name. A new
// registry knows the engine's own: the composites Sequence, Selector,
// PrioritySelector and Parallel; the decorators Inverter, Repeater,
// UntilFailure, UntilSuccess, Cooldown and TimeLimit; the action Wait; the
// variable types Bool, Int, Float, String, Vec3, Entity and Component. Each
// subsystem adds its own (the bots register theirs) at start-up; the
// application binds the registry in the scene's container, where the tree
// component finds it.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class TaskRegistry {
public:
    using TaskFactory = std::function<std::unique_ptr<Task>()>;
    using VariableFactory = std::function<std::unique_ptr<SharedVariableBase>()>;

    TaskRegistry();

    template <class T>
    void RegisterTask() {
        _tasks[std::string(T::TYPE)] = [] { return std::make_unique<T>(); };
    }
    template <class V>
    void RegisterVariable(std::string typeName) {
        _variableNames[std::type_index(typeid(V))] = typeName;
        _variables[std::move(typeName)] = [] { return std::make_unique<V>(); };
    }

    std::unique_ptr<Task> CreateTask(std::string_view type) const;
    bool HasTask(std::string_view type) const { return _tasks.find(type) != _tasks.end(); }
    std::vector<std::string> TaskTypes() const;

    std::unique_ptr<SharedVariableBase> CreateVariable(std::string_view type) const;
    std::vector<std::string> VariableTypes() const;
    /// The registered name of a variable class ("Vec3"), or "an unregistered type".
    std::string VariableTypeName(std::type_index type) const;

private:
    std::map<std::string, TaskFactory, std::less<>> _tasks;
    std::map<std::string, VariableFactory, std::less<>> _variables;
    std::map<std::type_index, std::string> _variableNames;
};

}  // namespace Engine
