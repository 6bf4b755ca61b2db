/*
 * Polls the unfinished children in list order each tick; _succeeded, reset at each start, records
 * which ones are done.
 */
#include "engine/bt/Parallel.h"

namespace Engine {

void Parallel::OnStart() { _succeeded.assign(_children.size(), false); }

TaskStatus Parallel::OnUpdate() {
    bool all = true;
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_succeeded[i]) continue;
        TaskStatus s = _children[i]->Tick();
        if (s == TaskStatus::Failure) {
            // Later children may still be running from the previous tick; Abort ignores those that
            // are not.
            for (auto& c : _children) c->Abort();
            return TaskStatus::Failure;
        }
        if (s == TaskStatus::Success) _succeeded[i] = true;
        else all = false;
    }
    return all ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace Engine
