#pragma once
// What a task answers when it is ticked, and the kinds of task a tree knows.
namespace Engine {

enum class TaskStatus { Inactive, Running, Success, Failure };

/// Conditions answer at once and may be re-evaluated by a composite's abort
/// rule; actions may run over several ticks; composites and decorators have
/// children (any number, and exactly one).
enum class TaskKind { Action, Condition, Composite, Decorator };

const char* ToString(TaskStatus status);

}  // namespace Engine
