#pragma once
// Runs its child again (one run per tick) until it fails, then succeeds.
#include "engine/bt/Decorator.h"

namespace Engine {

class UntilFailure : public Decorator {
    WY_TASK(UntilFailure)
public:
    TaskStatus OnUpdate() override {
        return Child().Tick() == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
    }
};

}  // namespace Engine
