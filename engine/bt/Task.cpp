/*
 * Drives a task's life cycle: Tick wraps OnUpdate in OnStart and OnEnd by way of _running, and
 * Abort cuts the same cycle short. The context getters go through _tree, so they need an attached
 * task and an initialised tree.
 */
#include "engine/bt/Task.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace Engine {

const char* ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Inactive: return "Inactive";
        case TaskStatus::Running: return "Running";
        case TaskStatus::Success: return "Success";
        case TaskStatus::Failure: return "Failure";
    }
    return "?";
}

TaskStatus Task::Tick() {
    if (!_running) {
        _running = true;
        OnStart();
    }
    TaskStatus status = OnUpdate();
    if (status == TaskStatus::Inactive) status = TaskStatus::Failure;  // a task must answer
    _lastStatus = status;
    if (status != TaskStatus::Running) {
        // Cleared before OnEnd, so an Abort called from inside that hook returns early instead of
        // ending the task twice.
        _running = false;
        OnEnd();
    }
    return status;
}

void Task::Abort() {
    if (!_running) return;
    // Children end before their parent. _lastStatus is left alone and may still read Running
    // afterwards.
    for (auto& c : _children) c->Abort();
    _running = false;
    OnEnd();
}

TaskStatus Task::Reevaluate() {
    TaskStatus status = OnUpdate();
    // No start or end hook surrounds this call, so Running cannot be carried on and counts as
    // Failure.
    if (status == TaskStatus::Inactive || status == TaskStatus::Running) status = TaskStatus::Failure;
    _lastStatus = status;
    return status;
}

Entity& Task::GetEntity() const { return _tree->Owner(); }

Transform& Task::GetTransform() const { return _tree->Owner().GetTransform(); }

const Time& Task::GetTime() const { return _tree->GetTime(); }

std::string Task::Label() const {
    return _name.empty() ? std::string(TypeName()) : _name + " (" + std::string(TypeName()) + ")";
}

void Task::LogWarning(std::string_view message) const { Log::Warning(TypeName(), message); }

void Task::LogError(std::string_view message) const { Log::Error(TypeName(), message); }

Task& Task::AddChild(std::unique_ptr<Task> child) {
    if (_tree) child->AttachTo(*_tree);
    _children.push_back(std::move(child));
    return *_children.back();
}

void Task::AttachTo(TaskTree& tree) {
    _tree = &tree;
    for (auto& c : _children) c->AttachTo(tree);
}

}  // namespace Engine
