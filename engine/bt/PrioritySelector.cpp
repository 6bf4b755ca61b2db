/*
 * Sorts the base class's child order by priority, highest first.
 */
#include "engine/bt/PrioritySelector.h"

#include <algorithm>

namespace Engine {

void PrioritySelector::ChooseOrder(std::vector<size_t>& order) const {
    Composite::ChooseOrder(order);
    std::vector<float> priority(_children.size());
    // Each priority is read once beforehand, so comparisons stay consistent during the sort.
    for (size_t i = 0; i < _children.size(); ++i) priority[i] = _children[i]->GetPriority();
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return priority[a] > priority[b]; });
}

}  // namespace Engine
