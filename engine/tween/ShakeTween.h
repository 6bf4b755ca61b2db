#pragma once
// A shake: an offset that jumps about zero and comes back to it, added to a
// value read when the shake starts (a position, Euler angles, a scale).
//   strength   the largest offset on each axis (0 on an axis: no shake there)
//   vibrato    changes of direction per second
//   randomness 0: each change turns straight back; 180: any direction
//   fadeOut    the offsets shrink to zero over the duration
//   snapping   offsets are whole numbers
// The path is drawn from Engine::Random when the shake is made, so the same
// seed gives the same shake. The last point is zero: a shake ends where it began.
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace Engine {

struct ShakeTweenSettings {
    Vec3 strength{1, 1, 1};
    int vibrato = 10;
    float randomness = 90.0f;  // degrees
    bool fadeOut = true;
    bool snapping = false;
};

class ShakeTween final : public Tween {
public:
    /// `capture` reads the value to shake about; `apply` shows that value plus an offset.
    ShakeTween(std::function<void()> capture, std::function<void(const Vec3& offset)> apply, float duration,
               const ShakeTweenSettings& settings);

    /// The offset at a position of the loop (s).
    Vec3 OffsetAt(double position) const;
    const std::vector<Vec3>& Points() const { return _points; }

protected:
    void Startup() override;
    void Render(double position, bool fireCallbacks) override;

private:
    std::function<void()> _capture;
    std::function<void(const Vec3&)> _apply;
    std::vector<Vec3> _points;  // offsets at equal steps of the duration, zero first and last
    bool _snapping;
};

}  // namespace Engine
