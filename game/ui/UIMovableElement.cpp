/*
 * Slides a UI element between the position read in Awake and a configured target. DoEffect and a
 * non-instant Reset both go through MoveTo, which tweens the anchored position, or sets it at once
 * when there is no tween system. Reset relies on Awake having run, since _startPos is zero until
 * then.
 */
#include "game/ui/UIMovableElement.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void UIMovableElement::Visit(Engine::SettingsVisitor& v) {
    v.Field("_targetPos", _targetPos);
    v.Field("_moveDuration", _moveDuration, Engine::FieldDomain::AtLeast(0));
}

void UIMovableElement::Awake() {
    UIEffect::Awake();
    if (Engine::RectTransform* r = _rectTransform.Get()) _startPos = {r->AnchoredPosition().x, r->AnchoredPosition().y, 0};
}

void UIMovableElement::MoveTo(const Engine::Vec2& to) {
    Engine::RectTransform* r = _rectTransform.Get();
    Engine::TweenSystem* tweens = Tweens();
    if (!r) return;
    if (!tweens) {
        r->SetAnchoredPosition(to);
        return;
    }
    // The callbacks capture a Ref rather than the raw pointer and test it at each call, because
    // they run later, when the rect transform may be gone.
    Engine::Ref<Engine::RectTransform> rect(r);
    tweens->To<Engine::Vec2>([rect] { return rect ? rect->AnchoredPosition() : Engine::Vec2{0, 0}; },
                             [rect](const Engine::Vec2& p) {
                                 if (rect) rect->SetAnchoredPosition(p);
                             },
                             to, _moveDuration)
        .SetTarget(this);
}

void UIMovableElement::DoEffect() { MoveTo({_targetPos.x, _targetPos.y}); }

void UIMovableElement::Reset(bool isInstant) {
    if (!isInstant) {
        MoveTo({_startPos.x, _startPos.y});
        return;
    }
    if (Engine::RectTransform* r = _rectTransform.Get()) r->SetAnchoredPosition({_startPos.x, _startPos.y});
}

}  // namespace Game
