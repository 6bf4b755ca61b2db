#pragma once
// Base of the tasks that run several children in an order (sequence,
// selector, priority selector). Its AbortType makes it react while a later
// task runs:
//   Self           while one of its own children runs, the conditions before
//                  that child are asked again each tick; when one answers
//                  otherwise, the running child is aborted and the composite
//                  goes back to that condition.
//   LowerPriority  while a later sibling (under the same parent composite)
//                  runs, this composite's leading conditions are asked again;
//                  when one answers otherwise, that sibling is aborted and
//                  the parent goes back to this composite (also when the
//                  composite sits under decorators).
//   Both           the two together.
// Only the conditions at the head of the composite (before its first child
// that is not a condition) take part, in order, and the asking stops at the
// first one that ends the composite as it did before.
#include "engine/bt/Task.h"

#include <cstddef>
#include <vector>

namespace Engine {

enum class AbortType { None, Self, LowerPriority, Both };

}  // namespace Engine

WY_ENUM(Engine::AbortType, "None", "Self", "LowerPriority", "Both")

namespace Engine {

class Composite : public Task {
public:
    TaskKind Kind() const override { return TaskKind::Composite; }
    void Visit(SettingsVisitor& v) override { v.Field("AbortType", _abortType); }

    AbortType GetAbortType() const { return _abortType; }
    void SetAbortType(AbortType type) { _abortType = type; }
    bool AbortsSelf() const { return _abortType == AbortType::Self || _abortType == AbortType::Both; }
    bool AbortsLowerPriority() const { return _abortType == AbortType::LowerPriority || _abortType == AbortType::Both; }

    /// Asks this composite's leading conditions again (see above): true when
    /// one of them answers otherwise than in the composite's last run.
    bool ConditionsChanged();

    void OnStart() override;
    TaskStatus OnUpdate() override;

protected:
    /// The answer of a child that ends the composite (Failure for a sequence,
    /// Success for a selector).
    virtual TaskStatus StopStatus() const = 0;
    /// Fills the order in which the children run this time (their own order by default).
    virtual void ChooseOrder(std::vector<size_t>& order) const;

private:
    static constexpr size_t NONE = static_cast<size_t>(-1);
    /// Position (in the run order) of the first leading condition before `limit` that changed, or NONE.
    size_t FirstChangedCondition(size_t limit);
    void ApplyAborts();

    AbortType _abortType = AbortType::None;
    std::vector<size_t> _order;  // indices of the children in run order
    size_t _current = 0;         // position in _order of the child being run
};

}  // namespace Engine
