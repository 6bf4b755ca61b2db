#pragma once
// Marks a wall (walls also carry the tag "Wall", which the zombie populator avoids).
#include "game/zombies/Hazard.h"

namespace Game {

class WallController : public Hazard {
    WY_COMPONENT(WallController)
};

}  // namespace Game
