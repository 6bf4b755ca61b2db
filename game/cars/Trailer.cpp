/*
 * Hitches a trailer to a car and lets it go again. Attach checks for the car's body and the joint
 * before it changes anything, then places the trailer, matches its speed, connects the joint, and
 * last records the car and raises the event. OnDead reverses the last steps, and the recorded car
 * decides whether a release is announced.
 */
#include "game/cars/Trailer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/cars/CarEvents.h"

namespace Game {

void Trailer::Visit(Engine::SettingsVisitor& v) {
    v.Field("_joint", _joint);
    v.Field("_spawnOffset", _spawnOffset);
}

void Trailer::Inject(Engine::Container& c) { _events = c.Resolve<CarEvents>(); }

Engine::BallJoint* Trailer::Joint() const {
    const Engine::Entity& e = _joint ? *_joint.Get() : GetEntity();
    return e.GetComponent<Engine::BallJoint>();
}

void Trailer::Attach(Engine::Entity& player) {
    Car* car = player.GetComponent<Car>();
    Engine::RigidBody* body = car ? car->PhysicsBody() : nullptr;
    Engine::BallJoint* joint = Joint();
    if (!body || !joint) {
        LogWarning(!body ? "'" + player.Name() + "' is no car with a body to hitch to" : "No joint to hitch with");
        return;
    }
    // Turned to the car's heading on the ground; the hitch's height is the joint's business.
    Engine::Vec3 forward = car->GetTransform().Forward();
    // Without the height, a car pointing straight up or down leaves almost no vector to normalize,
    // so the turn falls back to identity.
    forward.y = 0;
    const Engine::Quat turn = glm::length(forward) > 1e-4f ? Engine::Math::LookRotation(glm::normalize(forward))
                                                           : Engine::Quat{1, 0, 0, 0};
    const Engine::Vec3 hitch = car->Hitch().GetTransform().Position();
    const Engine::Vec3 offset = turn * _spawnOffset;
    // With the hitch at (10, 2, 4), no turn and an offset of (0, 0, -3), the trailer lands at (10,
    // 0, 1).
    GetTransform().SetPositionAndRotation(Engine::Vec3{hitch.x, 0, hitch.z} + offset, turn);
    if (auto* own = GetComponent<Engine::RigidBody>()) {
        // A trailer at rest would be jerked forward by the joint when hitched to a moving car.
        own->SetVelocity(body->Velocity());
        own->SetAngularVelocity({0, 0, 0});
    }
    joint->Connect(*body);
    _car = car;
    if (_events) _events->TrailerAttached.Invoke(GetEntity(), *car);
}

void Trailer::OnDead() {
    if (Engine::BallJoint* joint = Joint()) joint->Disconnect();
    // With no car recorded there is nothing to announce, so a repeated call raises no second
    // event.
    if (!_car) return;
    _car.Reset();
    if (_events) _events->TrailerReleased.Invoke(GetEntity());
}

}  // namespace Game
