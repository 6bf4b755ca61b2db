/*
 * Carries out an action in two independent steps: it sends the event to the navigation graph, then
 * finds a component and calls the operation on it through UiOperations. An empty event or
 * operation skips its step. A failed lookup is logged on the source component and ends only that
 * action, so RunAll goes on with the next.
 */
#include "engine/ui/UiAction.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UiOperations.h"

namespace Engine {

void UiAction::Visit(SettingsVisitor& v) {
    v.Field("_event", _event);
    v.Field("_component", _component);
    v.Field("_operation", _operation);
    v.Field("_target", _target);
    v.Field("_targetName", _targetName);
}

namespace {

// Goes through the roots in order, testing each root before its descendants. With duplicate names
// the first one found wins.
Entity* FindByName(Scene& scene, std::string_view name) {
    for (Entity* root : scene.Roots()) {
        if (root->Name() == name) return root;
        if (Entity* e = root->FindDescendant(name)) return e;
    }
    return nullptr;
}

}  // namespace

void UiAction::Run(Component& source, const UiOperations::Value& value) const {
    Scene& scene = source.GetScene();
    if (!_event.empty()) {
        if (NavigationGraphController* graph = NavigationGraphController::Of(scene)) graph->SendEvent(_event);
        else source.LogWarning("no navigation graph in the scene to send the event '" + _event + "' to");
    }
    if (_operation.empty()) return;
    // Without a component name, a component matches if its type has the operation registered. With
    // one, only the type name is compared, so an unregistered operation is noticed later, when
    // Invoke returns false.
    auto matches = [&](const Component& c) {
        return !c.IsDestroying() && (_component.empty() ? UiOperations::Has(c.TypeName(), _operation) : c.TypeName() == _component);
    };
    Component* target = nullptr;
    auto searchEntity = [&](Entity& e) {
        for (auto& c : e.Components())
            if (matches(*c)) return c.get();
        // The cast gives both returns the type Component*; a bare nullptr would break the lambda's
        // return type deduction.
        return static_cast<Component*>(nullptr);
    };
    std::string where;
    // The first way of searching that is set decides. If the target entity lacks a matching
    // component, the search does not go on to the name or the whole scene.
    if (_target) {
        target = searchEntity(*_target);
        where = " on '" + _target->Name() + "'";
    } else if (!_targetName.empty()) {
        Entity* e = FindByName(scene, _targetName);
        target = e ? searchEntity(*e) : nullptr;
        where = " on an entity named '" + _targetName + "'";
    } else {
        for (Entity* root : scene.Roots()) {
            for (Component* c : root->GetComponentsInChildren<Component>(true))
                if (matches(*c)) {
                    target = c;
                    break;
                }
            // The inner break leaves only the component loop; this one stops the walk over the
            // roots, so the first match is kept.
            if (target) break;
        }
        where = " in the scene";
    }
    std::string what = (_component.empty() ? std::string("a component") : "'" + _component + "'");
    if (!target) {
        source.LogWarning("cannot find " + what + where + " to call '" + _operation + "' on");
        return;
    }
    if (!UiOperations::Invoke(*target, _operation, value))
        source.LogWarning("'" + std::string(target->TypeName()) + "' has no operation '" + _operation +
                          "' that UI controls may call");
}

void UiAction::RunAll(const std::vector<UiAction>& actions, Component& source, const UiOperations::Value& value) {
    for (const UiAction& a : actions) a.Run(source, value);
}

}  // namespace Engine
