#pragma once
// Runs for Duration seconds of game time from the moment it starts, then succeeds.
#include "engine/bt/Action.h"
#include "engine/bt/Deadline.h"

namespace Engine {

class Wait : public Action {
    WY_TASK(Wait)
public:
    void Visit(SettingsVisitor& v) override { v.Field("Duration", _duration, FieldDomain::AtLeast(0)); }
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    float _duration = 1.0f;  // s, game time
    Deadline _until;
};

}  // namespace Engine
