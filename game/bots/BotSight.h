#pragma once
// What the bots saw this frame: one overlap query per car serves every task
// of its tree (the colliders of other living cars within the widest range
// asked for so far, with the distance of each one's position, in the
// query's order). A scene system of the match, bound in its container: the
// scene clears it as each frame begins, so nothing outlives the frame or
// passes between two scenes.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
class Collider;
}

namespace Game {

class Car;

class BotSight : public Engine::SceneSystem {
public:
    struct Seen {
        Engine::Ref<Car> car;  // tells the car from a later one at the same address
        float radius = 0;
        std::vector<std::pair<Engine::Ref<Engine::Collider>, float>> cars;  // collider, distance of its position
    };

    /// What `car` saw this frame with at least `radius`, or nullptr.
    const Seen* Find(const Car& car, float radius) const;
    /// Keeps what `car` sees now, replacing an earlier look of this frame.
    Seen& Keep(const Car& car, float radius);

    void BeginFrame(Engine::Scene&) override { _seen.clear(); }

private:
    std::unordered_map<const Car*, Seen> _seen;
};

}  // namespace Game
