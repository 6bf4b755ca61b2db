#pragma once
// Marks a wheel placeholder inside a car template: the car builder wraps it
// in a real wheel (CarCreator).
#include "engine/scene/Component.h"

namespace Game {

class WheelPrototype : public Engine::Component {
    WY_COMPONENT(WheelPrototype)
};

}  // namespace Game
