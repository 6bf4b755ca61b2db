#pragma once
// One running behaviour tree: its tasks, its shared variables and its state.
// Built by TreeLoader from a tree file (or by hand in code and tests), then
// initialised on the entity it drives and ticked once per frame.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/TaskStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Entity;
class Time;
class Task;
class TaskRegistry;

class TaskTree {
public:
    explicit TaskTree(std::string source = "");
    ~TaskTree();
    TaskTree(const TaskTree&) = delete;
    TaskTree& operator=(const TaskTree&) = delete;

    /// The tree file it came from ("bots/bot_tree.json"), for logs.
    const std::string& Source() const { return _source; }

    Task* Root() const { return _root.get(); }
    void SetRoot(std::unique_ptr<Task> root);

    // Shared variables ------------------------------------------------------------
    /// Adds a variable under its name (replacing one of the same name); returns it.
    SharedVariableBase& AddVariable(std::string name, std::unique_ptr<SharedVariableBase> variable);
    SharedVariableBase* FindVariable(std::string_view name) const;
    template <class V>
    V* Variable(std::string_view name) const {
        return dynamic_cast<V*>(FindVariable(name));
    }
    /// Gives the named variable the value of `value`. A missing variable is
    /// added (tasks bound at load time do not see it); one of another type is
    /// left alone and false returned, with an error in the log.
    bool SetVariable(std::string_view name, const SharedVariableBase& value);
    const std::vector<std::unique_ptr<SharedVariableBase>>& Variables() const { return _variables; }

    // Running -------------------------------------------------------------------
    /// Binds the tree to the entity it drives and calls every task's OnAwake,
    /// parents first (once; later calls do nothing).
    void Initialise(Entity& owner);
    bool IsInitialised() const { return _owner != nullptr; }
    Entity& Owner() const { return *_owner; }
    const Time& GetTime() const;

    /// Starts ticking (initialise first). A finished tree starts again at the
    /// next tick when RestartWhenComplete is on (the default).
    void Start();
    /// Aborts the running tasks and stops ticking.
    void Stop();
    bool IsRunning() const { return _running; }
    void SetRestartWhenComplete(bool restart) { _restartWhenComplete = restart; }

    /// One tick of the root; returns its answer (Inactive when not running).
    TaskStatus Tick();
    int64_t TickCount() const { return _ticks; }
    /// The root's last answer.
    TaskStatus LastStatus() const { return _lastStatus; }

private:
    std::string _source;
    std::unique_ptr<Task> _root;
    std::vector<std::unique_ptr<SharedVariableBase>> _variables;
    Entity* _owner = nullptr;
    bool _running = false;
    bool _restartWhenComplete = true;
    int64_t _ticks = 0;
    TaskStatus _lastStatus = TaskStatus::Inactive;
};

}  // namespace Engine
