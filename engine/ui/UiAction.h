#pragma once
// What a UI control does, wired in content: send a named event into the
// navigation graph, and/or call an operation of a component:
//   {"_event": "start-clicked"}
//   {"_component": "UIView", "_operation": "Show", "_targetName": "SettingsView"}
//   {"_component": "GameController", "_operation": "RaiseSecondChance"}
// The component is looked for on `_target` (a child path in the template),
// else on the entity named `_targetName` anywhere in the scene, else anywhere
// in the scene. Operations are the ones registered with UiOperations; a
// switch runs its actions with its state and a slider with its value, which
// reach the operations that take a bool or a float.
#include "engine/scene/Ref.h"
#include "engine/ui/UiOperations.h"

#include <string>
#include <vector>

namespace Engine {

class Component;
class Entity;
class SettingsVisitor;

struct UiAction {
    std::string _event;
    std::string _component;
    std::string _operation;
    Ref<Entity> _target;
    std::string _targetName;

    void Visit(SettingsVisitor& v);
    /// Runs it on behalf of `source` (whose scene is searched); warns when the
    /// target or the operation cannot be found.
    void Run(Component& source, const UiOperations::Value& value = {}) const;
    void Run(Component& source, bool value) const { Run(source, UiOperations::Value{value, std::nullopt}); }
    void Run(Component& source, float value) const { Run(source, UiOperations::Value{std::nullopt, value}); }
    static void RunAll(const std::vector<UiAction>& actions, Component& source, const UiOperations::Value& value = {});
    static void RunAll(const std::vector<UiAction>& actions, Component& source, bool value) {
        RunAll(actions, source, UiOperations::Value{value, std::nullopt});
    }
    static void RunAll(const std::vector<UiAction>& actions, Component& source, float value) {
        RunAll(actions, source, UiOperations::Value{std::nullopt, value});
    }
};

}  // namespace Engine
