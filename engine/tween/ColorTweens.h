#pragma once
// Colour tweens of anything that has Color() and SetColor(const Rgba&) (a
// sprite, a UI image). Each one has the thing as its target
// (KillByTarget(&thing) stops it); the thing must outlive the tween.
#include "engine/math/Math.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

class ColorTweens {
public:
    template <class T>
    static ValueTween<Rgba>& To(TweenSystem& tweens, T& target, const Rgba& end, float duration) {
        T* t = &target;
        ValueTween<Rgba>& tween =
            tweens.To<Rgba>([t] { return t->Color(); }, [t](const Rgba& c) { t->SetColor(c); }, end, duration);
        tween.SetTarget(t);
        return tween;
    }
};

}  // namespace Engine
