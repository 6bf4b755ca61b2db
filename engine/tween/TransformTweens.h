#pragma once
// Tweens of a Transform: moves, scales, turns and shakes. Each one has the
// transform as its target (KillByTarget(&transform) stops them) and dies with
// the transform's entity.
#include "engine/math/Math.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

class Transform;
class TweenSystem;

class TransformTweens {
public:
    static ValueTween<Vec3>& Move(TweenSystem& tweens, Transform& t, const Vec3& worldEnd, float duration);
    static ValueTween<Vec3>& MoveLocal(TweenSystem& tweens, Transform& t, const Vec3& localEnd, float duration);
    /// The world height alone.
    static ValueTween<float>& MoveY(TweenSystem& tweens, Transform& t, float worldY, float duration);
    static ValueTween<float>& MoveLocalY(TweenSystem& tweens, Transform& t, float localY, float duration);

    static ValueTween<Vec3>& Scale(TweenSystem& tweens, Transform& t, const Vec3& localEnd, float duration);
    static ValueTween<Vec3>& Scale(TweenSystem& tweens, Transform& t, float uniformEnd, float duration);

    /// The shortest turn to a world rotation.
    static ValueTween<Quat>& Rotate(TweenSystem& tweens, Transform& t, const Quat& worldEnd, float duration);
    static ValueTween<Quat>& RotateLocal(TweenSystem& tweens, Transform& t, const Quat& localEnd, float duration);
    /// Local Euler angles in degrees, blended angle by angle: turns of more than
    /// 180 degrees (or whole spins, with SetRelative) go the long way as asked.
    static ValueTween<Vec3>& RotateLocalEuler(TweenSystem& tweens, Transform& t, const Vec3& degreesEnd,
                                              float duration);

    /// Shakes of the local position, the local rotation (strength in degrees
    /// per axis) and the local scale about their values when the shake starts.
    static ShakeTween& ShakePosition(TweenSystem& tweens, Transform& t, float duration,
                                     const ShakeTweenSettings& settings = {});
    static ShakeTween& ShakeRotation(TweenSystem& tweens, Transform& t, float duration,
                                     const ShakeTweenSettings& settings = {});
    static ShakeTween& ShakeScale(TweenSystem& tweens, Transform& t, float duration,
                                  const ShakeTweenSettings& settings = {});
};

}  // namespace Engine
