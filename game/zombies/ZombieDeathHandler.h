#pragma once
// Decides when its zombie dies: a moving body on "Killer" or "Crushable"
// entering it (a standing car or resting debris does not kill), or, once the
// zombie walks or stands, no ground ("Default") within 5 units under it
// (looked for on its ground-check turns, every 2nd frame). The car behind a
// killing body (its own, its saw's, its trailer's) is named as the killer
// when the body smashed it, at SMASH_SPEED or more.
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Game {

class Zombie;

class ZombieDeathHandler : public Engine::Component {
    WY_COMPONENT(ZombieDeathHandler)
public:
    static constexpr float GROUND_RAY_RAISE = 1;   // units above the zombie's origin
    static constexpr float GROUND_RAY_LENGTH = 5;  // units
    static constexpr float STILL_SPEED = 0.00001f;  // m/s: slower counts as standing
    static constexpr float SMASH_SPEED = 6.0f;      // units/s: slower kills name no car

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::LayerMask _deathCollisionMask = 0;
    Engine::LayerMask _groundCollisionMask = 0;
    Engine::Ref<Zombie> _zombie;
};

}  // namespace Game
