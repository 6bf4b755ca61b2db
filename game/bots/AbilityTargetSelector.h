#pragma once
// Each time it starts, picks a random item spawn point of the level; at each
// tick writes it into Target and succeeds, or fails while it has none.
#include "game/bots/LevelPointSelector.h"

namespace Game {

class AbilityTargetSelector : public LevelPointSelector {
    WY_TASK(AbilityTargetSelector)
public:
    void OnStart() override {
        if (auto p = RandomPoint(Points::Items)) _target = p;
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
