#pragma once
// Roaming: each time it starts, Target = a random car spawn point of the
// level (left alone when the level has none); succeeds at every tick. Priority 1.
#include "game/bots/LevelPointSelector.h"

namespace Game {

class RandomPointSelector : public LevelPointSelector {
    WY_TASK(RandomPointSelector)
public:
    static constexpr float PRIORITY = 1.0f;

    void OnStart() override {
        if (auto p = RandomPoint(Points::Cars)) Target.SetValue(*p);
    }
    Engine::TaskStatus OnUpdate() override { return Engine::TaskStatus::Success; }
    float GetPriority() const override { return PRIORITY; }
};

}  // namespace Game
