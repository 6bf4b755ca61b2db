#pragma once
// One flash of a set of sprites: their material's "_FlashPower" rises to
// _flashPower over _flashInDuration and falls back to 0 over
// _flashOutDuration, on the game clock. A flash restarted while rising goes
// on from where it is; one restarted while falling rises again from 0. If a
// sprite of the list is gone the flash stops where it is.
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <vector>


namespace Game {

class HitVisualFx : public Engine::Component {
    WY_COMPONENT(HitVisualFx)

public:
    static constexpr const char* FLASH = "_FlashPower";

    void DoEffect();
    bool IsFlashing() const { return _running; }
    void Setup(std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers, float power, float in, float out) {
        _renderers = std::move(renderers);
        _flashPower = power, _flashInDuration = in, _flashOutDuration = out;
    }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    Engine::Routine Flash();
    bool SetPower(float power);

    std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
    float _flashPower = 1;
    float _flashInDuration = 0.05f;  // s
    float _flashOutDuration = 0.2f;  // s

    float _t = 0;  // flash-in progress
    bool _running = false;
    Engine::RoutineHandle _routine;
};

}  // namespace Game
