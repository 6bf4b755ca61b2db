#pragma once
// A builder's tool: remembers the start poses of its first two children (a car
// and what it plays with) and puts them back on Restart.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Game {

class CarRestarter : public Engine::Component {
    WY_COMPONENT(CarRestarter)

public:
    void Restart();
    void Awake() override;

private:
    Engine::Vec3 _carStartPos{0, 0, 0};
    Engine::Quat _carStartRot{1, 0, 0, 0};
    Engine::Vec3 _miceStartPos{0, 0, 0};
    Engine::Quat _miceStartRot{1, 0, 0, 0};
    bool _hasSecond = false;
};

}  // namespace Game
