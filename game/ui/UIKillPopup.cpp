/*
 * Plays a fade-in, a hold and a fade-out on its own CanvasGroup for a kill or an assist. Awake
 * finds the group, Start picks the event and hides the pop-up, and Pop builds a tween sequence
 * that calls LaunchEffect between the fade-in and the hold. Start, Pop and OnDestroy all return to
 * the hidden state through ResetPopup, which relies on the sequence being tagged with this
 * component and on the effects being children of the spawn point.
 */
#include "game/ui/UIKillPopup.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/score/KillsHandler.h"
#include "game/ui/UITrailEffect.h"

#include <vector>

namespace Game {

void UIKillPopup::Visit(Engine::SettingsVisitor& v) {
    v.Field("_isPoppingForKill", _isPoppingForKill);
    v.Field("_showDuration", _showDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_hideDelay", _hideDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_effectTemplate", _effectTemplate);
    v.Field("_effectSpawnPoint", _effectSpawnPoint);
    v.Field("_effectTargetPoint", _effectTargetPoint);
}

void UIKillPopup::Inject(Engine::Container& c) {
    _killsHandler = c.Resolve<KillsHandler>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void UIKillPopup::Awake() {
    _canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) LogWarning("'" + GetEntity().Name() + "' has no CanvasGroup: the pop-up cannot fade");
}

void UIKillPopup::Start() {
    if (KillsHandler* kills = _killsHandler.Get())
        _killSub = (_isPoppingForKill ? kills->KilledByPlayer : kills->KillAssist).Subscribe([this] { Pop(); });
    else LogWarning("No kills handler: the pop-up never shows");
    ResetPopup();
}

void UIKillPopup::OnDestroy() {
    ResetPopup();
    _killSub.Reset();
}

void UIKillPopup::ResetPopup() {
    if (Engine::TweenSystem* t = _tweens.Get()) t->KillByTarget(this);
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
    if (Engine::RectTransform* spawn = _effectSpawnPoint.Get()) {
        // Works on a copy of the child list, so destroying entities cannot disturb the loop.
        // Everything under the spawn point goes, so nothing permanent may be parented there.
        const std::vector<Engine::Entity*> flying = spawn->GetEntity().Children();
        for (Engine::Entity* e : flying) GetScene().Destroy(*e);
    }
}

void UIKillPopup::Pop() {
    ResetPopup();
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::CanvasGroup* group = _canvasGroup.Get();
    // Without a tween system or a group no sequence starts, and Popped is not raised.
    if (!tweens || !group) return;
    auto fade = [tweens, group](float to, float duration) -> Engine::Tween& {
        return tweens->To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to, duration);
    };
    Engine::Ref<UIKillPopup> self(this);
    auto& sequence = tweens->CreateSequence();
    // With the default settings the pop-up is opaque at 1 s, launches the effect then, holds until
    // 2 s and is hidden at 3 s.
    sequence.Append(fade(1, _showDuration))
        .AppendCallback([self] {
            if (self) self->LaunchEffect();
        })
        .AppendInterval(_hideDelay)
        .Append(fade(0, _showDuration));
    // KillByTarget(this) finds the sequence by this tag; without it an old sequence would go on
    // writing the alpha against a new one.
    sequence.SetTarget(this);
    Popped.Invoke();
}

void UIKillPopup::LaunchEffect() {
    Engine::RectTransform* spawn = _effectSpawnPoint.Get();
    Engine::RectTransform* target = _effectTargetPoint.Get();
    auto tpl = _effectTemplate ? _effectTemplate.Get() : nullptr;
    if (!spawn || !target || !tpl) return;
    // Parented to the spawn point so that ResetPopup can find and remove it.
    Engine::Entity* effect = GetScene().Instantiate(*tpl, &spawn->GetEntity());
    UITrailEffect* trail = effect ? effect->GetComponent<UITrailEffect>() : nullptr;
    if (!trail) {
        LogWarning("The pop-up's effect template '" + _effectTemplate.Path() + "' has no UITrailEffect");
        if (effect) GetScene().Destroy(*effect);
        return;
    }
    trail->Setup(target->ScreenPosition(), 0);
}

}  // namespace Game
