#pragma once
// Each time it starts, picks a random health spawn point of the level; at
// each tick writes it into Target and succeeds, or fails while it has none.
#include "game/bots/LevelPointSelector.h"

namespace Game {

class HealthTargetSelector : public LevelPointSelector {
    WY_TASK(HealthTargetSelector)
public:
    void OnStart() override {
        if (auto p = RandomPoint(Points::Health)) _target = p;
    }
    Engine::TaskStatus OnUpdate() override {
        if (!_target) return Engine::TaskStatus::Failure;
        Target.SetValue(*_target);
        return Engine::TaskStatus::Success;
    }

private:
    std::optional<Engine::Vec3> _target;
};

}  // namespace Game
