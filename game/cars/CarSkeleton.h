#pragma once
// A piece of a wreck: once it has come to rest (or after a while anyway) it
// stops colliding, sinks below the ground and is removed (SettlingBody).
#include "engine/scene/Component.h"

namespace Engine {
class RigidBody;
}

namespace Game {

class CarSkeleton : public Engine::Component {
    WY_COMPONENT(CarSkeleton)

public:
    void DestroyDelayed();
    bool IsSinking() const { return _sinking; }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    Engine::Routine Removal();

    float _destroyDelay = 1;        // s before watching for rest
    float _destroyAnywayAfter = 7;  // s of watching before sinking anyway
    bool _sinking = false;
    Engine::RoutineHandle _routine;
};

}  // namespace Game
