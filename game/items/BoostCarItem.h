#pragma once
// Boost: multiplies the carrier's drive force for a few seconds and plays its
// exhausts. Sits on the car's back attachment point.
#include "engine/render/ParticleSystem.h"
#include "game/items/CarItem.h"

#include <vector>

namespace Game {

class BoostCarItem : public CarItem {
    WY_COMPONENT(BoostCarItem)

public:
    static constexpr std::string_view ITEM_TYPE = "Boost";

    void Activate() override;
    std::string_view Type() const override { return ITEM_TYPE; }
    bool IsActivated() const override { return _isActivated; }
    float Duration() const override { return _duration; }
    float BoostMult() const { return _boostMult; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    Engine::Routine Work();

    float _duration = 3;   // s
    float _boostMult = 2;  // drive multiplier while boosting
    std::vector<Engine::Ref<Engine::ParticleSystem>> _boostParticles;
    Engine::Ref<Car> _car;
    bool _isActivated = false;
};

}  // namespace Game
