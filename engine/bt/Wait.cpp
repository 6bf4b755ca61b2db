#include "engine/bt/Wait.h"

#include "engine/time/Time.h"

namespace Engine {

void Wait::OnStart() { _until = GetTime().NowPrecise() + _duration; }

TaskStatus Wait::OnUpdate() {
    return GetTime().NowPrecise() >= _until - 1e-5 ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace Engine
