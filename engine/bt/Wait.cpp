/*
 * Arms a deadline on start, then polls it on each update.
 */
#include "engine/bt/Wait.h"

namespace Engine {

void Wait::OnStart() { _until.Start(GetTime(), _duration); }

TaskStatus Wait::OnUpdate() { return _until.Reached(GetTime()) ? TaskStatus::Success : TaskStatus::Running; }

}  // namespace Engine
