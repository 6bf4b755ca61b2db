/*
 * Scales an element between the local scale read in Awake and a configured target. ScaleTo serves
 * both directions: it tweens when there is a tween system and otherwise sets the scale at once.
 */
#include "game/ui/UIScalableElement.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

void UIScalableElement::Visit(Engine::SettingsVisitor& v) {
    v.Field("_targetSize", _targetSize);
    v.Field("_moveDuration", _moveDuration, Engine::FieldDomain::AtLeast(0));
}

void UIScalableElement::Awake() {
    UIEffect::Awake();
    // Read before any effect has changed the scale, since Reset returns to exactly this value.
    _startScale = GetTransform().LocalScale();
}

void UIScalableElement::ScaleTo(const Engine::Vec3& to) {
    if (Engine::TweenSystem* tweens = Tweens()) Engine::TransformTweens::Scale(*tweens, GetTransform(), to, _moveDuration).SetTarget(this);
    else GetTransform().SetLocalScale(to);
}

void UIScalableElement::DoEffect() { ScaleTo(_targetSize); }

void UIScalableElement::Reset(bool isInstant) {
    if (isInstant) GetTransform().SetLocalScale(_startScale);
    else ScaleTo(_startScale);
}

}  // namespace Game
