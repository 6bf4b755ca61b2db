/*
 * Answers Failure without ticking the child until _duration has passed since the child last
 * finished, whatever its result was.
 */
#include "engine/bt/Cooldown.h"

#include "engine/time/Time.h"

namespace Engine {

bool Cooldown::IsCooling() const { return GetTime().NowPrecise() < _readyAt; }

TaskStatus Cooldown::OnUpdate() {
    if (IsCooling()) return TaskStatus::Failure;
    TaskStatus s = Child().Tick();
    if (s != TaskStatus::Running) _readyAt = GetTime().NowPrecise() + _duration;
    return s;
}

}  // namespace Engine
