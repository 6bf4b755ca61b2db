#pragma once
// What a bot's tasks know of the match: the other cars around its car, from
// the roster, and whether a point can be driven to, from the physics world.
#include "engine/math/Math.h"

#include <vector>

namespace Engine {
class Component;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class Car;

class BotSenses {
public:
    static constexpr float PROBE_HEIGHT = 1.0f;  // units above the points the line and ground tests start from
    static constexpr float GROUND_PROBE = 3.0f;  // units of the downward ground ray

    /// The scene's physics world (nullptr, logged once by the world's look-up, when there is none).
    static Engine::PhysicsWorld* World(const Engine::Component& component);
    /// The other living cars of the roster (CarsHolder::InPlay) whose position
    /// lies within `range` of the car's position, in the order they started.
    /// None without a roster.
    static std::vector<Car*> CarsAround(const Car& car, float range);
    /// True when a line from origin + 1 up to point meets no scenery ("Default")
    /// and a 3-unit ray down from point + 1 up finds ground ("Default").
    static bool IsOpen(Engine::PhysicsWorld& world, const Engine::Vec3& origin, const Engine::Vec3& point);
};

}  // namespace Game
