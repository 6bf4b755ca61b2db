#pragma once
// The project's physics settings, from content:
//
//   {
//     "gravity": [0, -9.81, 0],                    // m/s², optional
//     "layers": {"8": "Killer", "9": "Crushable"},  // layer index (8..31) → name
//     "ignore": [["Zombie", "Zombie"]]               // layer pairs that never collide
//   }
//
// Load checks everything first and reports each fault with its JSON path;
// only a file without faults is applied (to Layers, and by ApplyTo to a world).
#include "engine/content/ContentError.h"
#include "engine/content/FieldCodec.h"
#include "engine/math/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class PhysicsWorld;

struct PhysicsSettings {
    /// Layers 0..7 are the engine's own; content names the others.
    static constexpr int FIRST_USER_LAYER = 8;

    Vec3 gravity{0, -9.81f, 0};                           // m/s²
    std::vector<std::pair<int, std::string>> layers;      // index, name
    std::vector<std::pair<int, int>> ignore;              // layer pairs

    /// Reads the settings; false (with the faults added to errors, nothing changed) when they are wrong.
    static bool Load(const Json& json, ContentErrors& errors, PhysicsSettings& out,
                     const std::string& file = "content/physics.json");
    /// Names the layers and sets the collision matrix (every other pair collides).
    void ApplyToLayers() const;
    /// Sets the world's gravity and makes its existing pairs follow the matrix.
    void ApplyTo(PhysicsWorld& world) const;
};

}  // namespace Engine
