#pragma once
// The component that runs a behaviour tree on its entity. Its tree comes from
// a tree file (`_tree`, a content path) read when the component awakes, with
// task types from the TaskRegistry bound in the container, or is given in
// code with SetTree. The tree is initialised (every task's OnAwake) and
// started when the component is enabled, or only by EnableBehaviour when
// `_startWhenEnabled` is off, and ticks once per frame in Update. Disabling
// the component stops the tree (its running tasks are aborted).
#include "engine/bt/TaskTree.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class ComponentRegistry;
class TaskRegistry;

class BehaviourTree : public Component {
    WY_COMPONENT(BehaviourTree)
public:
    void Visit(SettingsVisitor& v) override;
    void Inject(Container& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Enables the component and starts the tree if it is not running yet.
    void EnableBehaviour();
    /// Stops the tree and disables the component.
    void DisableBehaviour();
    bool IsRunning() const { return _tree && _tree->IsRunning(); }

    /// Gives the named shared variable a value (see TaskTree::SetVariable);
    /// before the tree is loaded the value waits and is applied on loading.
    bool SetVariable(std::string_view name, const SharedVariableBase& value);
    SharedVariableBase* GetVariable(std::string_view name) const;
    template <class V>
    V* Variable(std::string_view name) const {
        return dynamic_cast<V*>(GetVariable(name));
    }

    /// Replaces the tree (a running one is stopped); starts it when the component is enabled and live.
    void SetTree(std::unique_ptr<TaskTree> tree);
    TaskTree* Tree() const { return _tree.get(); }
    const std::string& TreePath() const { return _treePath; }
    void SetTreePath(std::string path) { _treePath = std::move(path); }
    void SetStartWhenEnabled(bool start) { _startWhenEnabled = start; }

private:
    void LoadTree();
    void StartTree();

    std::string _treePath;           // content path of the tree file
    bool _startWhenEnabled = true;   // start on OnEnable; otherwise only EnableBehaviour starts it
    bool _restartWhenComplete = true;
    const TaskRegistry* _registry = nullptr;
    std::unique_ptr<TaskTree> _tree;
    std::vector<std::pair<std::string, std::unique_ptr<SharedVariableBase>>> _pending;
    bool _allowStart = false;  // EnableBehaviour was asked for
};

/// Registers the tree component with the content's component registry.
void RegisterBehaviourTreeTypes(ComponentRegistry& registry);

}  // namespace Engine
