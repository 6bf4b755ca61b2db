#pragma once
// Chooses the enemy car to chase and writes its position into Target: the
// nearest car within VisionRange, unless the car chased before lies at least
// as far from the heading (then it is kept). With no car in sight a previous
// target is still followed within VisionRange + Offset; the task then
// succeeds as long as there was a previous target, and fails otherwise.
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"
#include "game/bots/SharedVec3.h"

namespace Game {

class Car;

class EnemySelector : public Engine::Condition {
    WY_TASK(EnemySelector)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    /// The car body chased last (none once that car is destroyed).
    Engine::Entity* LastTarget() const;

    float VisionRange = 10.0f;  // units
    float Offset = 5.0f;        // units beyond VisionRange within which a previous target is followed
    SharedVec3Ref Target;

private:
    Engine::Ref<Engine::Entity> _lastTarget;
    Engine::Ref<Car> _car;
};

}  // namespace Game
