#pragma once
// Marks a wall (walls also carry the tag "Wall", which the zombie populator avoids).
#include "engine/scene/Component.h"

namespace Game {

class WallController : public Engine::Component {
    WY_COMPONENT(WallController)
};

}  // namespace Game
