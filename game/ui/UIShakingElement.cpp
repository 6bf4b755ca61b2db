/*
 * Runs two endless tweens on one element, one for rotation and one for scale, and brings it back
 * to a remembered rest pose. Awake records that pose once, DoEffect snaps to it before shaking,
 * and Reset returns to it. Both paths kill the running tweens before they touch the transform,
 * since a live tween would overwrite the pose.
 */
#include "game/ui/UIShakingElement.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

void UIShakingElement::Visit(Engine::SettingsVisitor& v) {
    v.Field("_shakeForce", _shakeForce);
    v.Field("_rotationForce", _rotationForce);
    v.Field("_duration", _duration, Engine::FieldDomain::AtLeast(0));
}

void UIShakingElement::Awake() {
    UIEffect::Awake();
    // Scale is local but rotation is world, so the restoring calls must use the same pair:
    // SetLocalScale and SetRotation.
    _startScale = GetTransform().LocalScale();
    _startRotation = GetTransform().Rotation();
}

void UIShakingElement::DoEffect() {
    Engine::TweenSystem* tweens = Tweens();
    if (!tweens) return;
    // Each shake swings about the pose it starts from: start from rest, so a
    // shake asked for again (a full box that fills once more, a reset still
    // easing back) neither doubles nor drifts.
    KillTweens();
    GetTransform().SetRotation(_startRotation);
    GetTransform().SetLocalScale(_startScale);
    Engine::ShakeTweenSettings rotation;
    rotation.strength = {0, 0, _rotationForce};
    rotation.vibrato = VIBRATO;
    rotation.randomness = RANDOMNESS;
    rotation.fadeOut = true;
    // The copy shares vibrato, randomness and fade-out; just the strength differs, with z at 0 to
    // leave depth unscaled.
    Engine::ShakeTweenSettings scale = rotation;
    scale.strength = {_shakeForce, _shakeForce, 0};
    Engine::TransformTweens::ShakeRotation(*tweens, GetTransform(), _duration, rotation)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetTarget(this);
    Engine::TransformTweens::ShakeScale(*tweens, GetTransform(), _duration, scale)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetTarget(this);
    _shaking = true;
}

void UIShakingElement::Reset(bool isInstant) {
    KillTweens();
    _shaking = false;
    Engine::TweenSystem* tweens = Tweens();
    // Without a tween system the pose is restored at once, even if easing was asked for. IsShaking
    // is already false while the element eases back.
    if (isInstant || !tweens) {
        GetTransform().SetRotation(_startRotation);
        GetTransform().SetLocalScale(_startScale);
        return;
    }
    Engine::TransformTweens::Rotate(*tweens, GetTransform(), _startRotation, _duration).SetTarget(this);
    Engine::TransformTweens::Scale(*tweens, GetTransform(), _startScale, _duration).SetTarget(this);
}

}  // namespace Game
