/*
 * Plays the celebration around the best reward and undoes it afterwards. ShowEffect starts two
 * alpha fades and a horizontal slide, and Reset returns the label, the rays and the icon to their
 * resting state. The tweens all carry this component as their target, so one KillByTarget stops
 * them together. Both entry points call Remember first, because the icon's resting position must
 * be read before anything moves it.
 */
#include "game/ui/UIBestRewardFX.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Game {

void UIBestRewardFX::Visit(Engine::SettingsVisitor& v) {
    v.Field("_iconTransform", _iconTransform);
    v.Field("_raysImage", _raysImage);
    v.Field("_bestLabel", _bestLabel);
    v.Field("_fadeDuration", _fadeDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_moveDuration", _moveDuration, Engine::FieldDomain::AtLeast(0));
}

void UIBestRewardFX::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void UIBestRewardFX::Start() { Remember(); }

// Works once only, so a later call in mid-slide cannot record a moved position as the start.
void UIBestRewardFX::Remember() {
    if (_remembered) return;
    _remembered = true;
    if (Engine::RectTransform* icon = _iconTransform.Get()) _iconStartPos = icon->AnchoredPosition();
}

void UIBestRewardFX::OnDisable() {
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
}

// The lambdas test their Ref at each use, so a graphic destroyed during the fade is skipped.
// Without a tween system the final alpha is set at once.
void UIBestRewardFX::Fade(Engine::Ref<Engine::Graphic> graphic, float alpha) {
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!graphic) return;
    if (!tweens) return graphic->SetAlpha(alpha);
    tweens->To<float>([graphic] { return graphic ? graphic->Alpha() : 0.0f; },
                      [graphic](const float& a) {
                          if (graphic) graphic->SetAlpha(a);
                      },
                      alpha, _fadeDuration)
        .SetRealTime()
        .SetTarget(this);
}

void UIBestRewardFX::ShowEffect() {
    Remember();
    Fade(Engine::Ref<Engine::Graphic>(_bestLabel.Get()), 0);
    Fade(Engine::Ref<Engine::Graphic>(_raysImage.Get()), 1);
    Engine::RectTransform* icon = _iconTransform.Get();
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!icon) return;
    if (!tweens) return icon->SetAnchoredPosition({0, icon->AnchoredPosition().y});
    Engine::Ref<Engine::RectTransform> rect(icon);
    // Only x is driven and y is read anew at each step: an icon at (120, 40) ends at (0, 40).
    tweens->To<float>([rect] { return rect ? rect->AnchoredPosition().x : 0.0f; },
                      [rect](const float& x) {
                          if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                      },
                      0.0f, _moveDuration)
        .SetRealTime()
        .SetTarget(this);
}

void UIBestRewardFX::Reset() {
    Remember();
    // Running tweens go first, or their next step would overwrite the values set below.
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
    if (Engine::Label* label = _bestLabel.Get()) label->SetAlpha(1);
    if (Engine::UIImage* rays = _raysImage.Get()) rays->SetAlpha(0);
    if (Engine::RectTransform* icon = _iconTransform.Get()) icon->SetAnchoredPosition(_iconStartPos);
}

}  // namespace Game
