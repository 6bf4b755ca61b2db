#pragma once
// A marker level content may carry on a group of its entities.
#include "engine/scene/Component.h"

namespace Game {

class StageGroup : public Engine::Component {
    WY_COMPONENT(StageGroup)

public:
    /// Has no effect.
    void Activate() {}
};

}  // namespace Game
