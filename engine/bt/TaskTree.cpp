/*
 * Owns the tasks and shared variables of one tree and runs them through its root. The order is
 * SetRoot, Initialise, Start, then Tick: Initialise stores the owner from which tasks reach their
 * entity and clock, and Start refuses to run without it.
 */
#include "engine/bt/TaskTree.h"

#include "engine/bt/Task.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace Engine {

TaskTree::TaskTree(std::string source) : _source(std::move(source)) {}

// Defined here because deleting the root through unique_ptr needs Task to be a complete type.
TaskTree::~TaskTree() = default;

void TaskTree::SetRoot(std::unique_ptr<Task> root) {
    _root = std::move(root);
    if (_root) _root->AttachTo(*this);
}

SharedVariableBase& TaskTree::AddVariable(std::string name, std::unique_ptr<SharedVariableBase> variable) {
    variable->SetName(name);
    for (auto& v : _variables)
        if (v->Name() == name) {
            // Replacing destroys the old object, to which bound SharedRefs still point, so do it
            // before tasks are bound. SetVariable copies into the existing object instead.
            v = std::move(variable);
            return *v;
        }
    _variables.push_back(std::move(variable));
    return *_variables.back();
}

SharedVariableBase* TaskTree::FindVariable(std::string_view name) const {
    for (auto& v : _variables)
        if (v->Name() == name) return v.get();
    return nullptr;
}

bool TaskTree::SetVariable(std::string_view name, const SharedVariableBase& value) {
    if (SharedVariableBase* v = FindVariable(name)) {
        if (v->CopyFrom(value)) return true;
        Log::Error("BehaviourTree", "the shared variable '" + std::string(name) + "' of " +
                                        (_source.empty() ? std::string("a tree") : _source) +
                                        " has another type than the value given to it");
        return false;
    }
    AddVariable(std::string(name), value.Clone());
    return true;
}

void TaskTree::Initialise(Entity& owner) {
    if (_owner) return;
    _owner = &owner;
    // The owner is recorded even without a root, so a root set later gets no OnAwake from here.
    if (!_root) return;
    std::function<void(Task&)> awake = [&](Task& t) {
        t.OnAwake();
        for (auto& c : t.Children()) awake(*c);
    };
    awake(*_root);
}

const Time& TaskTree::GetTime() const { return _owner->GetScene().GetTime(); }

void TaskTree::Start() {
    if (!_owner) {
        Log::Error("BehaviourTree", "a tree must be initialised on an entity before it starts");
        return;
    }
    _running = _root != nullptr;
}

void TaskTree::Stop() {
    if (_root) _root->Abort();
    _running = false;
}

TaskStatus TaskTree::Tick() {
    if (!_running || !_root) return TaskStatus::Inactive;
    ++_ticks;
    _lastStatus = _root->Tick();
    // With restart on, _running stays true and the next Tick starts the finished root anew through
    // OnStart.
    if (_lastStatus != TaskStatus::Running && !_restartWhenComplete) _running = false;
    return _lastStatus;
}

}  // namespace Engine
