#pragma once
// After its child finishes, the child may not run again for Duration seconds
// of game time: meanwhile the cooldown fails at once without ticking it.
#include "engine/bt/Decorator.h"

namespace Engine {

class Cooldown : public Decorator {
    WY_TASK(Cooldown)
public:
    void Visit(SettingsVisitor& v) override { v.Field("Duration", _duration, FieldDomain::AtLeast(0)); }
    TaskStatus OnUpdate() override;
    bool IsCooling() const;
    bool CanRun() const override { return !IsCooling(); }
    void SetDuration(float seconds) { _duration = seconds; }

private:
    float _duration = 1.0f;  // s, game time
    double _readyAt = -1e30; // s, game clock
};

}  // namespace Engine
