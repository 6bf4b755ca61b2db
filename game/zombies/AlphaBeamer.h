#pragma once
// Pulses the alpha of the sprite on its entity down to _minAlpha and back,
// _frequency seconds each way, forever.
#include "game/zombies/Hazard.h"

namespace Engine {
class TweenSystem;
}

namespace Game {

class AlphaBeamer : public Hazard {
    WY_COMPONENT(AlphaBeamer)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _minAlpha = 0.01f;
    float _frequency = 1;  // s per half cycle
    Engine::Ref<Engine::TweenSystem> _tweens;
};

}  // namespace Game
