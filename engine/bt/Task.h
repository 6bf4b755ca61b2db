#pragma once
// A node of a behaviour tree. A task type lists its fields once in Visit (the
// tree file sets them, the same visitor writes them back) and overrides the
// hooks it needs:
//   OnAwake   once, when the tree is initialised on its entity
//   OnStart   each time the task starts (it was not running)
//   OnUpdate  at each tick while it runs: Running, Success or Failure
//   OnEnd     when it finished or was aborted
// A task type declares its name with WY_TASK(Name); tree files use that name.
#include "engine/bt/TaskStatus.h"
#include "engine/content/SettingsVisitor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Entity;
class Transform;
class Time;
class TaskTree;

#define WY_TASK(Name)                                                   \
public:                                                                 \
    static constexpr std::string_view TYPE = #Name;                     \
    std::string_view TypeName() const override { return TYPE; }         \
                                                                        \
private:

class Task {
public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual std::string_view TypeName() const = 0;
    virtual TaskKind Kind() const { return TaskKind::Action; }
    virtual void Visit(SettingsVisitor&) {}

    // Hooks -------------------------------------------------------------------
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;
    virtual void OnEnd() {}
    /// Asked by a priority selector when it starts: higher runs first.
    virtual float GetPriority() const { return 0.0f; }
    /// False while the task would refuse to run (a cooling cooldown): an abort
    /// rule does not take over for it.
    virtual bool CanRun() const { return true; }

    // Running (called by parents and the tree) -----------------------------------
    /// Starts the task when it is not running, updates it, ends it when it finished.
    TaskStatus Tick();
    /// Ends a running task and its running children at once.
    void Abort();
    /// Asks a finished condition again (OnUpdate only) for an abort rule.
    TaskStatus Reevaluate();
    bool IsRunning() const { return _running; }
    /// What the last tick or re-evaluation answered (Inactive before any).
    TaskStatus LastStatus() const { return _lastStatus; }

    // Context -------------------------------------------------------------------
    TaskTree& Tree() const { return *_tree; }
    bool HasTree() const { return _tree != nullptr; }
    /// The entity the tree runs on.
    Entity& GetEntity() const;
    Transform& GetTransform() const;
    /// The scene's game clock.
    const Time& GetTime() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponent() const;

    /// The optional label from the tree file ("Chase"), for logs.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Chase (Sequence)" or "Sequence".
    std::string Label() const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;

    // Structure -------------------------------------------------------------------
    const std::vector<std::unique_ptr<Task>>& Children() const { return _children; }
    Task& AddChild(std::unique_ptr<Task> child);
    /// Sets the tree on this task and every descendant.
    void AttachTo(TaskTree& tree);

protected:
    std::vector<std::unique_ptr<Task>> _children;

private:
    TaskTree* _tree = nullptr;
    std::string _name;
    bool _running = false;
    TaskStatus _lastStatus = TaskStatus::Inactive;
};

}  // namespace Engine

#include "engine/bt/TaskTree.h"
#include "engine/scene/Entity.h"

namespace Engine {
template <class T>
T* Task::GetComponentInParent() const {
    return GetEntity().GetComponentInParent<T>();
}
template <class T>
T* Task::GetComponent() const {
    return GetEntity().GetComponent<T>();
}
}  // namespace Engine
