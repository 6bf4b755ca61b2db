#pragma once
// What a bot's tasks ask the physics world: the other cars around its car,
// and whether a point can be driven to.
#include "engine/math/Math.h"

#include <vector>

namespace Engine {
class Collider;
class Component;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class Car;

class BotSenses {
public:
    static constexpr int MAX_COLLIDERS = 64;  // overlap buffer; farther hits are dropped
    static constexpr float SIGHT_RADIUS = 35.0f;  // units: the one query of a frame looks at least this far
    static constexpr float PROBE_HEIGHT = 1.0f;  // units above the points the line and ground tests start from
    static constexpr float GROUND_PROBE = 3.0f;  // units of the downward ground ray

    /// The scene's physics world (nullptr, logged once by the world's look-up, when there is none).
    static Engine::PhysicsWorld* World(const Engine::Component& component);
    /// Body colliders (layer "Killer", no triggers) of other living cars whose
    /// position lies within `range` of the car's position, in the order the
    /// physics query lists them. The car's own colliders are left out. The
    /// physics world is asked once per car and frame; the tasks of its tree
    /// share the answer through the match's BotSight.
    static std::vector<Engine::Collider*> CarsAround(const Car& car, float range);
    /// True when a line from origin + 1 up to point meets no scenery ("Default")
    /// and a 3-unit ray down from point + 1 up finds ground ("Default").
    static bool IsOpen(Engine::PhysicsWorld& world, const Engine::Vec3& origin, const Engine::Vec3& point);
};

}  // namespace Game
