#pragma once
// A tween of one value reached through a getter and a setter: a float (an
// image's fill, a material's float, a volume), a Vec2/Vec3/Vec4, a colour or a
// rotation (slerped). The start value is read when the tween starts.
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <utility>

namespace Engine {

/// How a tweened type blends and offsets; unclamped so back and elastic curves overshoot.
template <class T>
struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Offset(const T& start, const T& by) { return start + by; }
};

template <>
struct TweenMath<Rgba> {
    static Rgba Lerp(const Rgba& a, const Rgba& b, float t) { return Engine::Lerp(a, b, t); }
    static Rgba Offset(const Rgba& s, const Rgba& by) { return {s.r + by.r, s.g + by.g, s.b + by.b, s.a + by.a}; }
};

template <>
struct TweenMath<Quat> {
    static Quat Lerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
    /// A relative rotation turns further from the start, in the start's own frame.
    static Quat Offset(const Quat& start, const Quat& by) { return start * by; }
};

template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _endGiven(end), _end(end) {}

    /// Valid once the tween started.
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void Startup() override {
        T current = _getter ? _getter() : T{};
        T end = _relative ? TweenMath<T>::Offset(current, _endGiven) : _endGiven;
        if (_from) {
            _start = end;
            _end = current;
        } else {
            _start = current;
            _end = end;
        }
    }
    void Render(double position, bool) override {
        if (_setter) _setter(TweenMath<T>::Lerp(_start, _end, EasedFraction(position)));
    }

private:
    Getter _getter;
    Setter _setter;
    T _endGiven;
    T _start{};
    T _end;
};

}  // namespace Engine
