#pragma once
// The cone search the guns and the target marker share: car bodies (layer
// "Killer") within a radius of a point, inside a cone about a direction;
// and the marker they show on the car they aim at.
#include "engine/math/Math.h"
#include "engine/scene/Layers.h"

#include <string>

#include <vector>

namespace Engine {
class Collider;
class Entity;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class TargetSearch {
public:
    static constexpr int MAX_CANDIDATES = 32;  // car colliders looked at per query

    /// The car colliders whose entity lies within `radius` of `origin` and whose direction from
    /// `apex` lies within `angle` degrees of `forward`, `ignore` left out,
    /// in the physics query's order.
    static std::vector<Engine::Collider*> InCone(Engine::PhysicsWorld& physics, const Engine::Vec3& origin, float radius,
                                                 const Engine::Vec3& apex, const Engine::Vec3& forward, float angle,
                                                 const Engine::Collider* ignore);
    /// A layer mask from content's list of layer names (["Killer"]); unknown names are left out.
    static Engine::LayerMask MaskOf(const std::vector<std::string>& layerNames);
    /// The nearest of `candidates` to `from` (ties keep their order), or nullptr.
    static Engine::Collider* Nearest(const std::vector<Engine::Collider*>& candidates, const Engine::Vec3& from);
    /// Shows (or hides) the aim marker of the car `target` is; anything else is left alone.
    static void MarkAimedAt(Engine::Entity& target, bool on);
};

}  // namespace Game
