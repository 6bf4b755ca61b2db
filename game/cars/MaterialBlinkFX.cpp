/*
 * Runs an endless colour tween on one renderer's material. Awake picks the renderer, Start begins
 * the blink through DoFX, and OnDestroy ends it. DoFX may be called again at any time to restart
 * from the start colour.
 */
#include "game/cars/MaterialBlinkFX.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Entity.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

namespace {
constexpr const char* COLOR = "_BaseColor";
}

void MaterialBlinkFX::Visit(Engine::SettingsVisitor& v) {
    v.Field("_startColor", _startColor);
    v.Field("_blinkColor", _blinkColor);
    v.Field("_ease", _ease);
    v.Field("_materialIndex", _materialIndex, Engine::FieldDomain::AtLeast(0));
    v.Field("_blinkDuration", _blinkDuration, Engine::FieldDomain::AtLeast(0));
}

void MaterialBlinkFX::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void MaterialBlinkFX::Awake() {
    auto renderers = GetEntity().GetComponents<Engine::RendererComponent>();
    // An index past the last renderer leaves _renderer empty; DoFX then does nothing and
    // CurrentColor answers with the start colour.
    if (_materialIndex >= 0 && _materialIndex < int(renderers.size())) _renderer = renderers[size_t(_materialIndex)];
}

void MaterialBlinkFX::Start() { DoFX(); }

void MaterialBlinkFX::OnDestroy() {
    // The tween loops without end, so it has to be killed by hand.
    if (_tweens && _renderer) _tweens->KillByTarget(_renderer.Get());
}

Engine::Rgba MaterialBlinkFX::CurrentColor() const { return _renderer ? _renderer->GetColor(COLOR) : _startColor; }

void MaterialBlinkFX::DoFX() {
    Engine::RendererComponent* r = _renderer.Get();
    if (!r) return;
    r->SetColor(COLOR, _startColor);
    if (!_tweens) return;
    // Keeps a repeated DoFX from stacking two blinks on one material; it goes by target, so it is
    // not limited to this component's tween.
    _tweens->KillByTarget(r);
    Engine::ColorTweens::ToMaterial(*_tweens, *r, COLOR, _blinkColor, _blinkDuration)
        .SetEase(_ease)
        .SetLoops(Engine::Tween::INFINITE_LOOPS, Engine::LoopType::Yoyo);
}

}  // namespace Game
