#pragma once
// Colour tweens of anything that has Color() and SetColor(const Rgba&) (a
// sprite, a UI image), or of a named colour of a renderer's material
// (GetColor(name), SetColor(name, c)). Each one has the thing as its target:
// KillByTarget(&thing) stops it, and a scene object's tween dies with it.
#include "engine/math/Math.h"
#include "engine/tween/TweenSystem.h"

#include <string>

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

    template <class T>
    static ValueTween<Rgba>& ToMaterial(TweenSystem& tweens, T& renderer, const std::string& property, const Rgba& end,
                                        float duration) {
        T* r = &renderer;
        ValueTween<Rgba>& tween = tweens.To<Rgba>([r, property] { return r->GetColor(property); },
                                                  [r, property](const Rgba& c) { r->SetColor(property, c); }, end,
                                                  duration);
        tween.SetTarget(r);
        return tween;
    }
};

}  // namespace Engine
