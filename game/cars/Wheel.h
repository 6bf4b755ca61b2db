#pragma once
// One wheel of a car's look. It spins while the car drives, puffs tyre smoke
// while the car slides sideways on the ground, and knows whether it touches
// the ground. Steering the front wheels is the car's job (its forward wheels
// turn on their entity's yaw); so the two never fight over one rotation, the
// spin turns the wheel's mesh when the wheel has one, else its entity.
#include "engine/content/Template.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

namespace Engine {
class MeshRenderer;
class ParticleSystem;
class PhysicsWorld;
}  // namespace Engine

namespace Game {

class Car;

class Wheel : public Engine::Component {
    WY_COMPONENT(Wheel)

public:
    static constexpr float GROUND_RAY_START = 1.0f;   // units above the wheel
    static constexpr float GROUND_RAY_LENGTH = 5.0f;  // units

    /// The last ground test: a "Default" collider below the wheel.
    bool IsGrounded = false;

    /// Smoke whether or not the car slides (until StopForcedSmoke).
    void StartForcedSmoke();
    /// Back to smoke while sliding, decided on the next frame.
    void StopForcedSmoke();

    bool IsSmoking() const;
    /// Degrees the wheel has turned about its axle, 0..360.
    float SpinAngle() const { return _spinAngle; }
    Car* GetCar() const { return _car.Get(); }
    Engine::ParticleSystem* Smoke() const { return _particles.Get(); }
    /// The smoke template; read when the wheel starts.
    void SetSmokeTemplate(Engine::TemplateRef smoke) { _wheelSmoke = std::move(smoke); }
    void SetSmokeDisabled(bool disabled) { _disableSmoke = disabled; }
    void SetCheckPhysics(bool check) { _isCheckPhysics = check; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void Update() override;

private:
    void Spin();
    void UpdateSmoke();
    void TestGround();

    float _minSpeed = 5;          // units/s of sideways speed for smoke
    Engine::TemplateRef _wheelSmoke;
    bool _disableSmoke = false;
    float _rotationSpeed = 45;    // degrees per frame while driving
    bool _isSkidDisabled = false;  // kept for content; the car plays the skid sound
    bool _isCheckPhysics = true;

    Engine::Ref<Car> _car;
    Engine::Ref<Engine::ParticleSystem> _particles;
    Engine::Ref<Engine::MeshRenderer> _mesh;
    Engine::Ref<Engine::PhysicsWorld> _physics;
    Engine::LayerMask _groundCollisionMask = 0;  // the "Default" layer, taken at start
    Engine::Quat _meshRest{1, 0, 0, 0};  // the mesh's own rotation before any spin
    float _spinAngle = 0;                 // degrees
    bool _isSmokeForced = false;
    bool _started = false;
};

}  // namespace Game
