/*
 * Runs children one at a time by their position in _order, which OnStart fills anew for each run.
 * At each tick OnUpdate first lets ApplyAborts move _current back, then ticks children from there
 * until one is Running or answers StopStatus.
 */
#include "engine/bt/Composite.h"

#include <numeric>

namespace Engine {

void Composite::ChooseOrder(std::vector<size_t>& order) const {
    order.resize(_children.size());
    std::iota(order.begin(), order.end(), size_t{0});
}

void Composite::OnStart() {
    ChooseOrder(_order);
    _current = 0;
}

size_t Composite::FirstChangedCondition(size_t limit) {
    for (size_t p = 0; p < limit && p < _order.size(); ++p) {
        Task& child = *_children[_order[p]];
        if (child.Kind() != TaskKind::Condition) break;
        TaskStatus before = child.LastStatus();
        if (before == TaskStatus::Inactive) break;  // not reached in the last run
        TaskStatus now = child.Reevaluate();
        if (now != before) return p;
        // This answer ended the composite last time too, so the conditions after it have no say.
        if (now == StopStatus()) break;
    }
    return NONE;
}

bool Composite::ConditionsChanged() { return FirstChangedCondition(_order.size()) != NONE; }

void Composite::ApplyAborts() {
    if (_current == 0 || _current >= _order.size()) return;
    Task& running = *_children[_order[_current]];
    if (!running.IsRunning()) return;
    // A higher-priority sibling first: it takes over the whole composite.
    for (size_t p = 0; p < _current; ++p) {
        // A decorated composite (under a cooldown, say) keeps its abort rule.
        Task* t = _children[_order[p]].get();
        // Goes down through the first child of each decorator and gives up at a task that cannot
        // run.
        while (t && t->CanRun() && t->Kind() == TaskKind::Decorator && !t->Children().empty())
            t = t->Children()[0].get();
        auto* c = t && t->CanRun() ? dynamic_cast<Composite*>(t) : nullptr;
        if (c && c->AbortsLowerPriority() && c->ConditionsChanged()) {
            running.Abort();
            // OnUpdate goes on from this position in the same tick.
            _current = p;
            return;
        }
    }
    if (AbortsSelf()) {
        size_t p = FirstChangedCondition(_current);
        if (p != NONE) {
            running.Abort();
            _current = p;
        }
    }
}

TaskStatus Composite::OnUpdate() {
    ApplyAborts();
    const TaskStatus stop = StopStatus();
    while (_current < _order.size()) {
        TaskStatus s = _children[_order[_current]]->Tick();
        if (s == TaskStatus::Running) return s;
        if (s == stop) return s;
        ++_current;
    }
    // No child gave the stop answer, so the result is its opposite: a sequence succeeds, a
    // selector fails. An empty composite ends the same way.
    return stop == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace Engine
