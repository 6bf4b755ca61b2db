#include "engine/bt/TimeLimit.h"

#include "engine/time/Time.h"

namespace Engine {

void TimeLimit::OnStart() { _deadline = GetTime().NowPrecise() + _duration; }

TaskStatus TimeLimit::OnUpdate() {
    // A small margin: frames of 1/60 s do not sum to whole seconds exactly.
    if (GetTime().NowPrecise() >= _deadline - 1e-5) {
        Child().Abort();
        return TaskStatus::Failure;
    }
    return Child().Tick();
}

}  // namespace Engine
