#pragma once
// Success becomes Failure and Failure Success; Running stays.
#include "engine/bt/Decorator.h"

namespace Engine {

class Inverter : public Decorator {
    WY_TASK(Inverter)
public:
    TaskStatus OnUpdate() override {
        TaskStatus s = Child().Tick();
        if (s == TaskStatus::Success) return TaskStatus::Failure;
        if (s == TaskStatus::Failure) return TaskStatus::Success;
        return s;
    }
};

}  // namespace Engine
