#pragma once
// Something falling into water.
#include "engine/math/Math.h"

#include <string>

namespace Game {

struct Splash {
    std::string what;  // "car", "zombie" or "prop"
    std::string name;  // the entity that fell in
    Engine::Vec3 position;
    std::string water;  // the water it fell into
};

}  // namespace Game
