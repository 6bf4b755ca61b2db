/*
 * Draws a ribbon along the path an entity has taken. LateUpdate records timed positions and drops
 * expired ones; Collect turns what is left into camera-facing triangles that change width and
 * colour with age. The points stay ordered from oldest to newest, which both expiry and drawing
 * rely on.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"

#include <vector>

namespace Engine {

void TrailRenderer::Visit(SettingsVisitor& v) {
    v.Field("_time", _time, FieldDomain::AtLeast(0));
    v.Field("_startWidth", _startWidth, FieldDomain::AtLeast(0));
    v.Field("_endWidth", _endWidth, FieldDomain::AtLeast(0));
    v.Field("_startColor", _startColor);
    v.Field("_endColor", _endColor);
    v.Field("_minVertexDistance", _minVertexDistance, FieldDomain::AtLeast(0));
    v.Field("_emitting", _emitting);
    v.Field("_additive", _additive);
    v.Field("_texture", _texture);
    v.Field("_material", _material);
}

// Without this, an object switched on again elsewhere could draw a streak from its old place.
void TrailRenderer::OnEnable() { _points.clear(); }

void TrailRenderer::LateUpdate() {
    float now = GetTime().Now();
    while (!_points.empty() && now - _points.front().time > _time) _points.pop_front();
    // Comes after the expiry, so a trail that stops emitting still fades out.
    if (!_emitting) return;
    Vec3 p = GetTransform().Position();
    if (_points.empty() || glm::distance(_points.back().position, p) >= _minVertexDistance) _points.push_back({p, now});
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds b;
    for (const Point& p : _points) b.Encapsulate(p.position);
    if (_emitting) b.Encapsulate(GetTransform().Position());
    // An empty trail leaves the box invalid, and it is not widened then.
    if (b.Valid()) b.Expand(0.5f * std::max(_startWidth, _endWidth));
    return b;
}

void TrailRenderer::Collect(RenderContext& context) {
    std::vector<Point> pts(_points.begin(), _points.end());
    float now = GetTime().Now();
    Vec3 head = GetTransform().Position();
    // Recorded points are spaced apart, so the live position is added to this copy to keep the
    // ribbon attached to the entity.
    if (_emitting && (pts.empty() || glm::distance(pts.back().position, head) > 1e-4f)) pts.push_back({head, now});
    // Also keeps the divisions by _time and by pts.size() - 1 below from dividing by zero.
    if (pts.size() < 2 || _time <= 0) return;
    const Rgba& base = _material.BaseColor();
    std::vector<WorldVertex> strip;  // two per point: left and right
    for (size_t i = 0; i < pts.size(); ++i) {
        // The direction runs between both neighbours, which smooths bends; an end point uses its
        // single neighbour.
        Vec3 a = pts[i > 0 ? i - 1 : i].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
        Vec3 tangent = Math::SafeNormalize(b - a);
        Vec3 toCamera = -context.cameraForward;
        // Perpendicular to both the path and the view, so the ribbon shows its flat side.
        Vec3 side = Math::SafeNormalize(glm::cross(tangent, toCamera));
        float age = Math::Clamp01((now - pts[i].time) / _time);  // 0 at the head, 1 at the tail
        // Widths 0.4 to 0 at half the lifetime give 0.2, so 0.1 to each side.
        float width = _startWidth + (_endWidth - _startWidth) * age;
        Rgba c = Lerp(_startColor, _endColor, age);
        c = {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a};
        float v = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        strip.push_back({pts[i].position - side * (0.5f * width), {0, v}, c});
        strip.push_back({pts[i].position + side * (0.5f * width), {1, v}, c});
    }
    std::vector<WorldVertex> tris;
    tris.reserve((pts.size() - 1) * 6);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const WorldVertex &l0 = strip[2 * i], &r0 = strip[2 * i + 1], &l1 = strip[2 * i + 2], &r1 = strip[2 * i + 3];
        // Two triangles per segment sharing the diagonal l0 to r1; three points make 12 vertices.
        tris.insert(tris.end(), {l0, r0, r1, l0, r1, l1});
    }
    context.queue.AddTriangles(context.textures.Get(_texture), _additive ? BlendMode::Additive : BlendMode::Alpha,
                               tris.data(), tris.size());
}

}  // namespace Engine
