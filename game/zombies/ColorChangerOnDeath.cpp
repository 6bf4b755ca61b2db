/*
 * Waits for the Died event of the zombie above it and then fades one renderer's base colour to the
 * death colour. OnEnable finds renderer and zombie and subscribes; OnDied does the tint, at once
 * if there is no tween system.
 */
#include "game/zombies/ColorChangerOnDeath.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Entity.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/zombies/Zombie.h"

namespace Game {

void ColorChangerOnDeath::Visit(Engine::SettingsVisitor& v) {
    v.Field("_deathColor", _deathColor);
    v.Field("_colorChangingDuration", _colorChangingDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_meshRenderer", _meshRendererEntity);
}

void ColorChangerOnDeath::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void ColorChangerOnDeath::OnEnable() {
    // Disabling does not drop the subscription, so enabling again must not add a second one.
    if (_diedSub.IsActive()) return;
    if (Engine::Entity* e = _meshRendererEntity.Get()) _meshRenderer = e->GetComponent<Engine::RendererComponent>();
    // Also reached when the set entity exists but carries no renderer.
    if (!_meshRenderer) _meshRenderer = GetEntity().GetComponentInParent<Engine::RendererComponent>();
    _zombie = GetEntity().GetComponentInParent<Zombie>();
    if (Zombie* z = _zombie.Get()) _diedSub = z->Died.Subscribe([this] { OnDied(); });
    else LogWarning("No zombie above '" + GetEntity().Name() + "' to tint");
}

void ColorChangerOnDeath::OnDied() {
    Engine::RendererComponent* r = _meshRenderer.Get();
    if (!r) return;
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!tweens) {
        r->SetColor("_BaseColor", _deathColor);
        return;
    }
    // Colour tweens already running on this renderer would compete with the fade, so they are
    // ended first. The target is the renderer, not this component.
    tweens->KillByTarget(r);
    Engine::ColorTweens::ToMaterial(*tweens, *r, "_BaseColor", _deathColor, _colorChangingDuration);
}

void ColorChangerOnDeath::OnDestroy() {
    _diedSub.Reset();
    if (Engine::TweenSystem* tweens = _tweens.Get())
        if (Engine::RendererComponent* r = _meshRenderer.Get()) tweens->KillByTarget(r);
}

}  // namespace Game
