#pragma once
// The impact rule of a car's collider: a contact with another car body (both
// on "Killer") costs this car health by the relative speed (nothing below the
// car's minimum, a share when the contact is in front: the rammer pays
// little), records the other car as damager and pushes this car away from it.
// Each car applies its own rule (Car::ImpactRule) to its side of the collision,
// once per contact event with the other car: the contact's strongest point
// lands, and the same pair touching again within the rule's rehit time is
// the same ram (Car::TakeRam).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/cars/CarImpactRule.h"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine

namespace Game {

class Car;
class GameController;

class CarCollision : public Engine::Component {
    WY_COMPONENT(CarCollision)

public:
    /// What one contact point does to this car.
    struct Outcome {
        float healthReduce = 0;
        float pushForce = 0;
        bool front = false;
    };
    /// The pure rule for a contact at `contactPoint` with relative speed `force`.
    static Outcome Evaluate(const Engine::Vec3& carPosition, const Engine::Vec3& carForward,
                            const Engine::Vec3& contactPoint, float force, const CarImpactRule& rule = {});

    Engine::Collider* ThisCollider() const { return _thisCollider.Get(); }

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Ref<GameController> _gameController;
    Engine::Ref<Car> _car;
    Engine::Ref<Engine::Collider> _thisCollider;
};

}  // namespace Game
