#pragma once
// Gives its child Duration seconds of game time from the moment it starts;
// a child still running then is aborted and the limit fails.
#include "engine/bt/Deadline.h"
#include "engine/bt/Decorator.h"

namespace Engine {

class TimeLimit : public Decorator {
    WY_TASK(TimeLimit)
public:
    void Visit(SettingsVisitor& v) override { v.Field("Duration", _duration, FieldDomain::AtLeast(0)); }
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    float _duration = 1.0f;  // s, game time
    Deadline _deadline;
};

}  // namespace Engine
