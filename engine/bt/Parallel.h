#pragma once
// Ticks every child each tick. Fails as soon as one child fails (the others
// are aborted), succeeds once all have succeeded, runs otherwise. A child that
// succeeded is not ticked again until the parallel starts anew.
#include "engine/bt/Task.h"

#include <vector>

namespace Engine {

class Parallel : public Task {
    WY_TASK(Parallel)
public:
    TaskKind Kind() const override { return TaskKind::Composite; }
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<bool> _succeeded;
};

}  // namespace Engine
