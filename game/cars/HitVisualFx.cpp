/*
 * Flashes a set of renderers by writing one float to their materials frame by frame. DoEffect
 * cancels the routine under way and starts a new Flash, which raises the power, lowers it, and
 * sends each step through SetPower. The rise progress lives in _t, outside the routine, so a
 * cancel does not lose it. _running is cleared on each way out of Flash and by Stop.
 */
#include "game/cars/HitVisualFx.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Game {

void HitVisualFx::Visit(Engine::SettingsVisitor& v) {
    v.Field("_renderers", _rendererEntities);
    v.Field("_flashPower", _flashPower);
    v.Field("_flashInDuration", _flashInDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_flashOutDuration", _flashOutDuration, Engine::FieldDomain::AtLeast(0));
}

void HitVisualFx::Awake() {
    for (const auto& e : _rendererEntities) {
        Engine::RendererComponent* r = e ? e->GetComponent<Engine::RendererComponent>() : nullptr;
        if (!r) LogWarning("'" + (e ? e->Name() : std::string("(none)")) + "' has no renderer to flash");
        _renderers.emplace_back(r);  // a missing one stops every flash, as a gone one does
    }
}

void HitVisualFx::DoEffect() {
    StopRoutine(_routine);
    _running = true;
    _routine = StartRoutine(Flash());
}

void HitVisualFx::Stop() {
    StopRoutine(_routine);
    _running = false;
    // Without this the next flash would pick up the rise where this one was cut.
    _t = 0;
    for (auto& r : _renderers)
        if (r) r->SetFloat(FLASH, 0);
}

bool HitVisualFx::SetPower(float power) {
    for (auto& r : _renderers)
        if (!r) return false;
    // Written only once the whole list has passed the check, so a gone renderer never leaves the
    // others a step apart.
    for (auto& r : _renderers) r->SetFloat(FLASH, power);
    return true;
}

Engine::Routine HitVisualFx::Flash() {
    // Rising: _t survives a restart.
    while (_t < 1) {
        co_await Engine::NextFrame{};
        // The floor keeps a duration of 0 from dividing by zero. With 0.05 s and frames of 0.02 s
        // each step adds 0.4, so the third reaches 1.2 and is clamped to full power.
        _t += GetTime().DeltaTime() / std::max(_flashInDuration, 1e-4f);
        if (!SetPower(_flashPower * std::min(_t, 1.0f))) {
            _running = false;
            co_return;
        }
    }
    _t = 0;
    for (float u = 0; u < 1;) {
        co_await Engine::NextFrame{};
        u += GetTime().DeltaTime() / std::max(_flashOutDuration, 1e-4f);
        if (!SetPower(_flashPower * (1 - std::min(u, 1.0f)))) break;
    }
    _running = false;
}

}  // namespace Game
