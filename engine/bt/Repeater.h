#pragma once
// Runs its child Count times (or for ever), one run at most per tick, and
// then answers the child's last answer. With EndOnFailure a failing run ends
// the repeat at once with Failure.
#include "engine/bt/Decorator.h"

namespace Engine {

class Repeater : public Decorator {
    WY_TASK(Repeater)
public:
    void Visit(SettingsVisitor& v) override {
        v.Field("Count", _count, FieldDomain::AtLeast(0));
        v.Field("RepeatForever", _repeatForever);
        v.Field("EndOnFailure", _endOnFailure);
    }
    void OnStart() override { _runs = 0; }
    TaskStatus OnUpdate() override {
        TaskStatus s = Child().Tick();
        if (s == TaskStatus::Running) return s;
        ++_runs;
        if (_endOnFailure && s == TaskStatus::Failure) return s;
        if (!_repeatForever && _runs >= _count) return s;
        return TaskStatus::Running;
    }
    int Runs() const { return _runs; }

private:
    int _count = 1;  // runs of the child
    bool _repeatForever = false;
    bool _endOnFailure = false;
    int _runs = 0;
};

}  // namespace Engine
