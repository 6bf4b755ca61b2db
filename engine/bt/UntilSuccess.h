#pragma once
// Runs its child again (one run per tick) until it succeeds, then succeeds.
#include "engine/bt/Decorator.h"

namespace Engine {

class UntilSuccess : public Decorator {
    WY_TASK(UntilSuccess)
public:
    TaskStatus OnUpdate() override {
        return Child().Tick() == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
    }
};

}  // namespace Engine
