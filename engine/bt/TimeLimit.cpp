/*
 * Checks the deadline before the child's tick, so a Duration of 0 never runs it.
 */
#include "engine/bt/TimeLimit.h"

namespace Engine {

void TimeLimit::OnStart() { _deadline.Start(GetTime(), _duration); }

TaskStatus TimeLimit::OnUpdate() {
    if (_deadline.Reached(GetTime())) {
        Child().Abort();
        return TaskStatus::Failure;
    }
    return Child().Tick();
}

}  // namespace Engine
