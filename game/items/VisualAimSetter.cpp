/*
 * Each frame finds the nearest car collider in a cone about this transform and puts the aim marker
 * on it. Awake looks up the carrying car, whose own collider the search leaves out. Marker changes
 * go through Mark, which acts only when that car is the player's.
 */
#include "game/items/VisualAimSetter.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/items/TargetSearch.h"

namespace Game {

void VisualAimSetter::Visit(Engine::SettingsVisitor& v) {
    v.Field("_radius", _radius, Engine::FieldDomain::Above(0));
    v.Field("_angle", _angle);
}

void VisualAimSetter::Inject(Engine::Container& c) { _physics = c.Resolve<Engine::PhysicsWorld>(); }

void VisualAimSetter::Awake() {
    _car = GetEntity().GetComponentInParent<Car>();
    if (_car) _ignoreTarget = _car->GetEntity().GetComponent<Engine::Collider>();
}

void VisualAimSetter::Mark(Engine::Entity* target, bool on) const {
    if (!target || !_car || !_car->IsPlayer()) return;
    TargetSearch::MarkAimedAt(*target, on);
}

void VisualAimSetter::Update() {
    if (!_physics) return;
    const Engine::Transform& t = GetTransform();
    auto found = TargetSearch::InCone(*_physics, t.Position(), _radius, t.Position(), t.Forward(), _angle,
                                      _ignoreTarget.Get());
    Engine::Collider* nearest = TargetSearch::Nearest(found, t.Position());
    Engine::Entity* next = nearest ? &nearest->GetEntity() : nullptr;
    // The old marker goes when the target changes, and again every frame while none is found.
    if (next != _target.Get()) Mark(_target.Get(), false);
    // With nothing found _target keeps the last car, already unmarked above; if the search finds
    // it again, the call below marks it anew.
    if (!next) return;
    _target = next;
    Mark(next, true);
}

void VisualAimSetter::OnDestroy() {
    if (_target) Mark(_target.Get(), false);
}

}  // namespace Game
