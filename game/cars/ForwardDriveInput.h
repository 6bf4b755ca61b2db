#pragma once
// The simplest bot input: drives straight on while a match runs. Stands in for
// the behaviour-tree driver in content that does not carry one.
#include "game/cars/TemperedInput.h"

namespace Game {

class Car;
class GameController;

class ForwardDriveInput : public TemperedInput {
    WY_COMPONENT(ForwardDriveInput)

public:
    void Setup(bool isAggressive) override { _isAggressive = isAggressive; }
    bool IsAggressive() const { return _isAggressive; }

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Car> _car;
    Engine::Ref<GameController> _gameController;
    bool _isAggressive = false;
};

}  // namespace Game
