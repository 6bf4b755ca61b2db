#pragma once
// A selector that, each time it starts, asks its children for their priority
// and tries them from the highest down (equal priorities keep their order).
#include "engine/bt/Composite.h"

namespace Engine {

class PrioritySelector : public Composite {
    WY_TASK(PrioritySelector)
protected:
    TaskStatus StopStatus() const override { return TaskStatus::Success; }
    void ChooseOrder(std::vector<size_t>& order) const override;
};

}  // namespace Engine
