/*
 * Ties a TaskTree to the life of its component. Inject has to run before Awake, since LoadTree
 * needs the registry it resolves. Trees from a file and trees given in code both go through
 * SetTree, and StartTree is the one place that initialises and starts them. Variables set before
 * there is a tree wait in _pending.
 */
#include "engine/bt/BehaviourTree.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"

namespace Engine {

void BehaviourTree::Visit(SettingsVisitor& v) {
    v.Field("_tree", _treePath);
    v.Field("_startWhenEnabled", _startWhenEnabled);
    v.Field("_restartWhenComplete", _restartWhenComplete);
}

void BehaviourTree::Inject(Container& container) { _registry = container.Resolve<TaskRegistry>(); }

void BehaviourTree::Awake() {
    // A tree already given through SetTree wins over the path.
    if (!_tree && !_treePath.empty()) LoadTree();
}

void BehaviourTree::LoadTree() {
    ContentLibrary* content = GetScene().Content();
    if (!content) return LogError("no content library is set on the scene to read '" + _treePath + "' from");
    if (!_registry) return LogError("no TaskRegistry is bound in the container; '" + _treePath + "' cannot be built");
    ContentErrors errors;
    auto tree = TreeLoader::Load(*content, _treePath, *_registry, errors);
    if (!tree) {
        errors.LogAll(TYPE);
        return;
    }
    SetTree(std::move(tree));
}

void BehaviourTree::SetTree(std::unique_ptr<TaskTree> tree) {
    if (_tree) _tree->Stop();
    _tree = std::move(tree);
    if (!_tree) return;
    _tree->SetRestartWhenComplete(_restartWhenComplete);
    // Applied before the start, so that the first tasks to run already find these values.
    for (auto& [name, value] : _pending) _tree->SetVariable(name, *value);
    _pending.clear();
    // OnEnable does nothing while there is no tree, so one that arrives on an enabled, live
    // component is started here.
    if (IsActiveAndEnabled() && GetEntity().IsLive() && (_startWhenEnabled || _allowStart)) StartTree();
}

void BehaviourTree::StartTree() {
    // EnableBehaviour can get here twice, through OnEnable and directly; the second call must not
    // initialise a running tree again.
    if (!_tree || _tree->IsRunning()) return;
    _tree->Initialise(GetEntity());
    _tree->Start();
}

void BehaviourTree::OnEnable() {
    if (_startWhenEnabled || _allowStart) StartTree();
}

void BehaviourTree::OnDisable() {
    if (_tree) _tree->Stop();
}

void BehaviourTree::Update() {
    if (_tree) _tree->Tick();
}

void BehaviourTree::EnableBehaviour() {
    // Set before SetEnabled, because OnEnable reads it.
    _allowStart = true;
    if (!Enabled()) SetEnabled(true);  // OnEnable starts it on a live, active entity
    if (IsActiveAndEnabled()) StartTree();
}

void BehaviourTree::DisableBehaviour() {
    _allowStart = false;
    if (_tree) _tree->Stop();
    SetEnabled(false);
}

bool BehaviourTree::SetVariable(std::string_view name, const SharedVariableBase& value) {
    if (_tree) return _tree->SetVariable(name, value);
    for (auto& [n, v] : _pending)
        if (n == name) {
            // A later value for the same name replaces the waiting one.
            v = value.Clone();
            return true;
        }
    _pending.emplace_back(std::string(name), value.Clone());
    return true;
}

SharedVariableBase* BehaviourTree::GetVariable(std::string_view name) const {
    if (_tree) return _tree->FindVariable(name);
    for (auto& [n, v] : _pending)
        if (n == name) return v.get();
    return nullptr;
}

void RegisterBehaviourTreeTypes(ComponentRegistry& registry) { registry.RegisterComponent<BehaviourTree>(); }

}  // namespace Engine
