#pragma once
// Crushes its car once it has left the ground and sunk to the deadly height.
#include "engine/scene/Component.h"

namespace Game {

class Car;

class CarFallChecker : public Engine::Component {
    WY_COMPONENT(CarFallChecker)

public:
    float MortalY() const { return _mortalY; }
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    float _mortalY = -0.5f;  // world height, units
    Engine::Ref<Car> _car;
};

}  // namespace Game
