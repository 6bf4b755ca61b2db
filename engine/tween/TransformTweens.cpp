/*
 * Animates one property of a Transform at a time through a pair of small read and write lambdas.
 * Moves, scales and turns go through Make, which asks the TweenSystem for a value tween. Shakes go
 * through MakeShake and keep the value they shake about in storage shared by both lambdas. Both
 * helpers set the transform as target, which ties the tween to the life of its entity, and return
 * it so that settings can be chained before it starts.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

#include <memory>

namespace Engine {

namespace {

// The lambdas hold a raw pointer to the transform. SetTarget adds its entity as a guard, which
// Goto checks before it reads or shows a value, so that call must stay.
template <class T, class Get, class Set>
ValueTween<T>& Make(TweenSystem& tweens, Transform& tr, const T& end, float duration, Get get, Set set) {
    Transform* t = &tr;
    auto& tween = tweens.To<T>([t, get] { return get(*t); }, [t, set](const T& v) { set(*t, v); }, end, duration);
    tween.SetTarget(t);
    return tween;
}

// The capture runs in ShakeTween::Startup, after any delay, and apply runs from Render, so the
// origin is filled in before an offset is added to it.
template <class Capture, class Apply>
ShakeTween& MakeShake(TweenSystem& tweens, Transform& tr, float duration, const ShakeTweenSettings& settings,
                      Capture capture, Apply apply) {
    Transform* t = &tr;
    auto& shake = tweens.Shake([t, capture] { capture(*t); }, [t, apply](const Vec3& o) { apply(*t, o); }, duration,
                               settings);
    shake.SetTarget(t);
    return shake;
}

}  // namespace

ValueTween<Vec3>& TransformTweens::Move(TweenSystem& tweens, Transform& t, const Vec3& end, float duration) {
    return Make<Vec3>(
        tweens, t, end, duration, [](Transform& x) { return x.Position(); },
        [](Transform& x, const Vec3& v) { x.SetPosition(v); });
}

ValueTween<Vec3>& TransformTweens::MoveLocal(TweenSystem& tweens, Transform& t, const Vec3& end, float duration) {
    return Make<Vec3>(
        tweens, t, end, duration, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, const Vec3& v) { x.SetLocalPosition(v); });
}

ValueTween<float>& TransformTweens::MoveY(TweenSystem& tweens, Transform& t, float y, float duration) {
    return Make<float>(
        tweens, t, y, duration, [](Transform& x) { return x.Position().y; },
        [](Transform& x, float v) {
            // x and z are read afresh at each write, so other code can move them while this tween
            // drives the height.
            Vec3 p = x.Position();
            p.y = v;
            x.SetPosition(p);
        });
}

ValueTween<float>& TransformTweens::MoveLocalY(TweenSystem& tweens, Transform& t, float y, float duration) {
    return Make<float>(
        tweens, t, y, duration, [](Transform& x) { return x.LocalPosition().y; },
        [](Transform& x, float v) {
            Vec3 p = x.LocalPosition();
            p.y = v;
            x.SetLocalPosition(p);
        });
}

ValueTween<Vec3>& TransformTweens::Scale(TweenSystem& tweens, Transform& t, const Vec3& end, float duration) {
    return Make<Vec3>(
        tweens, t, end, duration, [](Transform& x) { return x.LocalScale(); },
        [](Transform& x, const Vec3& v) { x.SetLocalScale(v); });
}

ValueTween<Vec3>& TransformTweens::Scale(TweenSystem& tweens, Transform& t, float end, float duration) {
    return Scale(tweens, t, Vec3{end, end, end}, duration);
}

ValueTween<Quat>& TransformTweens::Rotate(TweenSystem& tweens, Transform& t, const Quat& end, float duration) {
    return Make<Quat>(
        tweens, t, end, duration, [](Transform& x) { return x.Rotation(); },
        [](Transform& x, const Quat& q) { x.SetRotation(q); });
}

ValueTween<Quat>& TransformTweens::RotateLocal(TweenSystem& tweens, Transform& t, const Quat& end, float duration) {
    return Make<Quat>(
        tweens, t, end, duration, [](Transform& x) { return x.LocalRotation(); },
        [](Transform& x, const Quat& q) { x.SetLocalRotation(q); });
}

// The angles blend as plain numbers: a linear turn from 0 to 270 passes 135 halfway, where the
// shortest turn would go 90 degrees the other way.
ValueTween<Vec3>& TransformTweens::RotateLocalEuler(TweenSystem& tweens, Transform& t, const Vec3& end,
                                                    float duration) {
    return Make<Vec3>(
        tweens, t, end, duration, [](Transform& x) { return x.LocalEulerAngles(); },
        [](Transform& x, const Vec3& v) { x.SetLocalEulerAngles(v); });
}

ShakeTween& TransformTweens::ShakePosition(TweenSystem& tweens, Transform& t, float duration,
                                           const ShakeTweenSettings& settings) {
    // The two lambdas end up in separate std::function objects, so the captured value is shared
    // between them.
    auto origin = std::make_shared<Vec3>();
    // Offsets are added to the captured origin, not to the current position, so they do not pile
    // up: about 5, offsets of 0.3 then -0.2 give 5.3 then 4.8.
    return MakeShake(
        tweens, t, duration, settings, [origin](Transform& x) { *origin = x.LocalPosition(); },
        [origin](Transform& x, const Vec3& o) { x.SetLocalPosition(*origin + o); });
}

ShakeTween& TransformTweens::ShakeRotation(TweenSystem& tweens, Transform& t, float duration,
                                           const ShakeTweenSettings& settings) {
    auto origin = std::make_shared<Quat>(1, 0, 0, 0);
    // The offset's turn is multiplied on the right, so it acts about the axes of the captured
    // rotation.
    return MakeShake(
        tweens, t, duration, settings, [origin](Transform& x) { *origin = x.LocalRotation(); },
        [origin](Transform& x, const Vec3& o) { x.SetLocalRotation(*origin * Math::Euler(o)); });
}

ShakeTween& TransformTweens::ShakeScale(TweenSystem& tweens, Transform& t, float duration,
                                        const ShakeTweenSettings& settings) {
    // Offsets add to the scale and do not multiply it: 0.5 makes 2 into 2.5, but 0.2 into 0.7.
    auto origin = std::make_shared<Vec3>(1, 1, 1);
    return MakeShake(
        tweens, t, duration, settings, [origin](Transform& x) { *origin = x.LocalScale(); },
        [origin](Transform& x, const Vec3& o) { x.SetLocalScale(*origin + o); });
}

}  // namespace Engine
