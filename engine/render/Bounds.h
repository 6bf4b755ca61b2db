#pragma once
// An axis-aligned box in world units.
#include "engine/math/Math.h"

#include <algorithm>
#include <limits>

namespace Engine {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool Valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    void Encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Expand(float amount) {
        min -= Vec3{amount};
        max += Vec3{amount};
    }
    /// The box around a local box [lo, hi] carried by a matrix.
    static Bounds Transformed(const Mat4& m, const Vec3& lo, const Vec3& hi) {
        Bounds b;
        for (int i = 0; i < 8; ++i) {
            Vec3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            b.Encapsulate(Vec3(m * Vec4(c, 1.0f)));
        }
        return b;
    }
};

}  // namespace Engine
