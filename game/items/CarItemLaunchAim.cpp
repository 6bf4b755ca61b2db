/*
 * Holds one target from frame to frame, turns the gun and calls the minigun's Shoot. Update first
 * lets go of a target that no longer qualifies, then searches if none is held, then turns, so a
 * lost target can be replaced within the same frame. The minigun does not call this component:
 * Update polls its IsActivated, and Shoot limits its own rate.
 */
#include "game/items/CarItemLaunchAim.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"
#include "game/cars/Car.h"
#include "game/items/MinigunCarItem.h"
#include "game/items/TargetSearch.h"

namespace Game {

void CarItemLaunchAim::Visit(Engine::SettingsVisitor& v) {
    v.Field("_angle", _angle);
    v.Field("_range", _range, Engine::FieldDomain::AtLeast(0));
    v.Field("_rotationSpeed", _rotationSpeed);
}

void CarItemLaunchAim::Inject(Engine::Container& c) { _physics = c.Resolve<Engine::PhysicsWorld>(); }

void CarItemLaunchAim::Awake() {
    _cannon = GetComponent<MinigunCarItem>();
    _car = GetEntity().GetComponentInParent<Car>();
}

void CarItemLaunchAim::Mark(bool on) const {
    if (!_car || !_car->IsPlayer() || !_target) return;
    TargetSearch::MarkAimedAt(*_target, on);
}

void CarItemLaunchAim::Drop() {
    Mark(false);
    _target.Reset();
}

void CarItemLaunchAim::Update() {
    if (!_car) return;
    const Engine::Transform& car = _car->GetTransform();
    Engine::Transform& self = GetTransform();

    if (_target && glm::length(_target->GetTransform().Position() - car.Position()) > _range) Drop();
    if (_target && Engine::Math::Angle(_target->GetTransform().Position() - self.Position(), car.Forward()) > _angle)
        Drop();
    // A crushed target reads as none: look again at once.
    if (_target && (_target->IsDestroying() || !_target->ActiveInHierarchy())) _target.Reset();

    if (!_target && _physics) {
        auto* own = _car->GetEntity().GetComponent<Engine::Collider>();
        auto found = TargetSearch::InCone(*_physics, car.Position(), _range, car.Position(), car.Forward(), _angle, own);
        if (!found.empty()) {
            // The first result is taken without comparing distances, and it is kept until one of
            // the checks above lets it go.
            _target = &found.front()->GetEntity();
            Mark(true);
        }
    }

    // The clamp keeps slerp from turning past its goal: at 240 and a frame of 1/60 s the product
    // is 4, cut to 1, so the gun gets there in one frame; at 1/480 s it covers half the way.
    const float k = Engine::Math::Clamp01(GetTime().DeltaTime() * _rotationSpeed);
    if (!_target) {
        self.SetRotation(glm::slerp(self.Rotation(), car.Rotation(), k));
    } else if (_cannon && _cannon->IsActivated()) {
        const Engine::Vec3 to = _target->GetTransform().Position() - self.Position();
        if (glm::length(to) > 1e-5f) self.SetRotation(glm::slerp(self.Rotation(), Engine::Math::LookRotation(to), k));
        _cannon->Shoot();
    }
}

void CarItemLaunchAim::OnDestroy() {
    if (_target) Mark(false);
}

}  // namespace Game
