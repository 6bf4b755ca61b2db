#pragma once
// Runs its children in order until one succeeds (Success) or all fail (Failure).
#include "engine/bt/Composite.h"

namespace Engine {

class Selector : public Composite {
    WY_TASK(Selector)
protected:
    TaskStatus StopStatus() const override { return TaskStatus::Success; }
};

}  // namespace Engine
