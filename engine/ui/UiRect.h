#pragma once
// An axis-aligned rectangle in UI pixels (origin top-left, y down) and the 2D
// affine maps the layout works with.
#include "engine/math/Math.h"

#include <algorithm>

namespace Engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // px

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    /// Whether `r` lies wholly inside, give or take `slack` px of rounding.
    bool Holds(const UiRect& r, float slack = 0) const {
        return r.x >= x - slack && r.y >= y - slack && r.x + r.width <= x + width + slack &&
               r.y + r.height <= y + height + slack;
    }
    /// The overlap of two rectangles (empty when they do not meet).
    UiRect Intersect(const UiRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const UiRect&) const = default;
};

/// 2D affine maps as 3×3 matrices acting on (x, y, 1).
namespace Affine {
inline glm::mat3 Translate(Vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
inline glm::mat3 Scale(Vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}
/// Rotation by degrees; with y down a positive angle turns clockwise on screen.
inline glm::mat3 Rotate(float degrees) {
    float r = degrees * Math::DEG2RAD, c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return m;
}
inline Vec2 Apply(const glm::mat3& m, Vec2 p) {
    glm::vec3 v = m * glm::vec3(p, 1.0f);
    return {v.x, v.y};
}
}  // namespace Affine

}  // namespace Engine
