#pragma once
// The driver of a bot car: sits beside the behaviour-tree component on the
// bot input entity under the car. The roster calls Setup with the bot's
// temper; Setup and Start hand the tree the current level (the shared
// variable "LevelInfo") and enable it. The tree's tasks then steer the car.
#include "engine/bt/SharedVariable.h"
#include "engine/scene/Ref.h"
#include "game/cars/TemperedInput.h"

#include <memory>

namespace Engine {
class BehaviourTree;
}

namespace Game {

class Car;
class GameController;
class LevelController;
class LevelInfo;

class BotInput : public TemperedInput {
    WY_COMPONENT(BotInput)
public:
    /// The name of the tree's level variable.
    static constexpr std::string_view LEVEL_VARIABLE = "LevelInfo";

    /// A shared variable of the tree holding the level.
    class SharedLevelInfo : public Engine::SharedVariable<Engine::Ref<LevelInfo>> {
    public:
        SharedLevelInfo() = default;
        SharedLevelInfo(LevelInfo* level);  // a new variable holding that level
        std::unique_ptr<Engine::SharedVariableBase> Clone() const override;
    };

    void Setup(bool isAggressive) override;
    bool IsAggressive() const { return _isAggressive; }
    /// Sets "LevelInfo" to the current level and enables the tree.
    void LaunchBehaviour();

    Car* GetCar() const { return _car.Get(); }
    Engine::BehaviourTree* Tree() const { return _tree.Get(); }

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::BehaviourTree> _tree;
    Engine::Ref<GameController> _gameController;  // held, not used
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<Car> _car;
    bool _isAggressive = false;
};

}  // namespace Game
