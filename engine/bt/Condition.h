#pragma once
// Base of tasks that test: they answer Success or Failure at each tick, and a
// composite's abort rule may ask them again while a later task runs.
#include "engine/bt/Task.h"

namespace Engine {

class Condition : public Task {
public:
    TaskKind Kind() const override { return TaskKind::Condition; }
};

}  // namespace Engine
