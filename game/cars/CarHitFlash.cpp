/*
 * Flashes a car's look in answer to two events of the car above it. Start finds the car and the
 * effect and subscribes only when both exist; from then on a hurt leads to Flash and a crush stops
 * the effect.
 */
#include "game/cars/CarHitFlash.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/cars/CarHit.h"
#include "game/cars/HitVisualFx.h"

namespace Game {

void CarHitFlash::Start() {
    Car* car = GetEntity().GetComponentInParent<Car>();
    _fx = GetEntity().GetComponent<HitVisualFx>();
    if (!car) return;
    if (!_fx) {
        LogWarning("'" + GetEntity().Name() + "' has no HitVisualFx to flash with");
        return;
    }
    // A blocked or too soft hit arrives with healthReduce 0 and starts no flash.
    _hurtSub = car->Hurt.Subscribe([this](const CarHit& hit) {
        if (hit.healthReduce > 0) Flash();
    });
    _crushedSub = car->Crushed.Subscribe([this] {
        if (HitVisualFx* fx = _fx.Get()) fx->Stop();
    });
}

void CarHitFlash::Flash() {
    HitVisualFx* fx = _fx.Get();
    if (!fx) return;
    // The look's meshes as they are now: a part may have come or gone since the last hit.
    std::vector<Engine::Ref<Engine::RendererComponent>> meshes;
    for (Engine::MeshRenderer* m : GetEntity().GetComponentsInChildren<Engine::MeshRenderer>()) meshes.emplace_back(m);
    fx->SetRenderers(std::move(meshes));
    fx->DoEffect();
}

}  // namespace Game
