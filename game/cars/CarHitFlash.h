#pragma once
// Makes a car's look flash when a hit takes health from the car: every mesh
// of the look (this entity and below) goes through the HitVisualFx on this
// entity. A crushed car ends its flash at once, so its wreck is never left
// glowing. A look outside a car (a garage stand) does nothing.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Game {

class Car;
class HitVisualFx;

class CarHitFlash : public Engine::Component {
    WY_COMPONENT(CarHitFlash)
public:
    void Start() override;

private:
    void Flash();

    Engine::Ref<HitVisualFx> _fx;
    Engine::Subscription _hurtSub;
    Engine::Subscription _crushedSub;
};

}  // namespace Game
