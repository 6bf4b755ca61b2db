#pragma once
// A trailer that hangs behind a car on a ball joint. Attach puts it behind the
// car's Hitch, on the ground, turned to the car's heading, with _spawnOffset
// along its own axes (x right, y up, z forward), and connects its joint to the
// car's body; OnDead lets the car go. The match's CarEvents hear both.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class BallJoint;
}

namespace Game {

class Car;
class CarEvents;

class Trailer : public Engine::Component {
    WY_COMPONENT(Trailer)
public:
    /// Hitches behind the car on `player` (an entity without a car or its body: a warning, nothing moves).
    void Attach(Engine::Entity& player);
    /// Lets go of the car it hangs on, if any.
    void OnDead();

    /// The car it hangs on, or none.
    Car* Hitched() const { return _car.Get(); }
    Engine::BallJoint* Joint() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;

private:
    Engine::Ref<Engine::Entity> _joint;  // the joint's entity (this one when unset)
    Engine::Vec3 _spawnOffset{0, 0, 0};  // units along the trailer's own axes, from the hitch
    Engine::Ref<Car> _car;
    CarEvents* _events = nullptr;
};

}  // namespace Game
