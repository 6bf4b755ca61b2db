/*
 * Takes a wreck piece out of the scene in one routine: it waits for the body to rest, makes it
 * kinematic and non-solid, slides it straight down to SINK_Y and destroys the entity.
 */
#include "game/cars/CarSkeleton.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/cars/SettlingBody.h"

namespace Game {

void CarSkeleton::Visit(Engine::SettingsVisitor& v) {
    v.Field("_destroyDelay", _destroyDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_destroyAnywayAfter", _destroyAnywayAfter, Engine::FieldDomain::AtLeast(0));
}

void CarSkeleton::DestroyDelayed() {
    if (_routine.IsRunning()) return;
    _routine = StartRoutine(Removal());
}

Engine::Routine CarSkeleton::Removal() {
    // Kept as a Ref and tested again below, because the wait spans frames in which the body can
    // go.
    Engine::Ref<Engine::RigidBody> body = GetComponent<Engine::RigidBody>();
    co_await SettlingBody::WaitForRest(GetTime(), body, _destroyDelay, _destroyAnywayAfter);
    _sinking = true;
    if (body) body->SetKinematic(true);
    for (Engine::Collider* c : GetEntity().GetComponents<Engine::Collider>()) c->SetTrigger(true);
    auto& t = GetTransform();
    const Engine::Vec3 from = t.Position();
    const Engine::Vec3 to{from.x, SettlingBody::SINK_Y, from.z};
    const float start = GetTime().Now();
    for (;;) {
        // Clamping makes the last step land exactly on SINK_Y; halfway through SINK_TIME k is 0.5
        // and half the drop is done.
        float k = Engine::Math::Clamp01((GetTime().Now() - start) / SettlingBody::SINK_TIME);
        t.SetPosition(from + (to - from) * k);
        if (k >= 1) break;
        co_await Engine::NextFrame{};
    }
    GetScene().Destroy(GetEntity());
}

}  // namespace Game
