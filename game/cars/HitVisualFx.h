#pragma once
// One flash of a set of renderers (sprites or meshes): their material's "_FlashPower" rises to
// _flashPower over _flashInDuration and falls back to 0 over
// _flashOutDuration, on the game clock. A flash restarted while rising goes
// on from where it is; one restarted while falling rises again from 0. If a
// renderer of the list is gone the flash stops where it is.
#include "engine/render/RendererComponent.h"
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
    void Setup(std::vector<Engine::Ref<Engine::RendererComponent>> renderers, float power, float in, float out) {
        _renderers = std::move(renderers);
        _flashPower = power, _flashInDuration = in, _flashOutDuration = out;
    }
    /// Flashes these renderers from now on (a flash under way goes on with them).
    void SetRenderers(std::vector<Engine::Ref<Engine::RendererComponent>> renderers) { _renderers = std::move(renderers); }
    /// Ends a flash at once, the renderers back at 0.
    void Stop();

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    Engine::Routine Flash();
    bool SetPower(float power);

    std::vector<Engine::Ref<Engine::Entity>> _rendererEntities;  // setting "_renderers": each carries one
    std::vector<Engine::Ref<Engine::RendererComponent>> _renderers;
    float _flashPower = 1;
    float _flashInDuration = 0.05f;  // s
    float _flashOutDuration = 0.2f;  // s

    float _t = 0;  // flash-in progress
    bool _running = false;
    Engine::RoutineHandle _routine;
};

}  // namespace Game
