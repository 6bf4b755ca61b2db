#pragma once
// A scene service without settings or behaviour: the container hands it to
// the car trailer, which keeps it and does not use it.
#include "engine/scene/Component.h"

namespace Game {

class DeathHandler : public Engine::Component {
    WY_COMPONENT(DeathHandler)
};

}  // namespace Game
