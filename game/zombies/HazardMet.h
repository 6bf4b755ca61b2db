#pragma once
// A hazard or decoration of an arena coming into play.
#include <string>

namespace Engine {
class Entity;
}

namespace Game {

struct HazardMet {
    std::string type;  // the component, "WaterSplashHandler", "SimpleRotator", ...
    Engine::Entity& entity;
};

}  // namespace Game
