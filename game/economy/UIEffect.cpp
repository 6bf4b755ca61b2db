/*
 * Base plumbing for tweened effects: it resolves the tween system, finds the element's
 * RectTransform and stops the tweens on destruction. Overrides of these hooks must call the base
 * version to keep that.
 */
#include "game/economy/UIEffect.h"

#include "engine/di/Container.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void UIEffect::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void UIEffect::Awake() {
    _rectTransform = GetComponent<Engine::RectTransform>();
    if (!_rectTransform) LogWarning("'" + GetEntity().Name() + "' has no RectTransform: the effect moves nothing");
}

void UIEffect::OnDestroy() { KillTweens(); }

Engine::TweenSystem* UIEffect::Tweens() const { return _tweens.Get(); }

void UIEffect::KillTweens() {
    // Finds only tweens whose target was set to this effect.
    if (Engine::TweenSystem* t = _tweens.Get()) t->KillByTarget(this);
}

}  // namespace Game
