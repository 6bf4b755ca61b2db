#pragma once
// Base of the selectors that keep the point they picked: each time the task
// starts it picks a random level point of its kind (keeping the last one when
// the level has none); at each tick it writes the point into Target and
// succeeds, or fails while it has never had one.
#include "game/bots/LevelPointSelector.h"

namespace Game {

class KeptPointSelector : public LevelPointSelector {
public:
    void OnStart() override {
        if (auto p = RandomPoint(_kind)) _target = p;
    }
    Engine::TaskStatus OnUpdate() override {
        if (!_target) return Engine::TaskStatus::Failure;
        Target.SetValue(*_target);
        return Engine::TaskStatus::Success;
    }

protected:
    explicit KeptPointSelector(Points kind) : _kind(kind) {}

private:
    Points _kind;
    std::optional<Engine::Vec3> _target;
};

}  // namespace Game
