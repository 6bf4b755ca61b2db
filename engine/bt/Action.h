#pragma once
// Base of tasks that act: they may answer Running over several ticks.
#include "engine/bt/Task.h"

namespace Engine {

class Action : public Task {
public:
    TaskKind Kind() const override { return TaskKind::Action; }
};

}  // namespace Engine
