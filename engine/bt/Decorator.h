#pragma once
// Base of the tasks with exactly one child whose answer they change. A
// decorator reports its child's priority to a priority selector.
#include "engine/bt/Task.h"

namespace Engine {

class Decorator : public Task {
public:
    TaskKind Kind() const override { return TaskKind::Decorator; }
    float GetPriority() const override { return _children.empty() ? 0.0f : _children[0]->GetPriority(); }

protected:
    Task& Child() const { return *_children[0]; }
};

}  // namespace Engine
