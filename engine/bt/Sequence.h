#pragma once
// Runs its children in order until one fails (Failure) or all succeed (Success).
#include "engine/bt/Composite.h"

namespace Engine {

class Sequence : public Composite {
    WY_TASK(Sequence)
protected:
    TaskStatus StopStatus() const override { return TaskStatus::Failure; }
};

}  // namespace Engine
