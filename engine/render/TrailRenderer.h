#pragma once
// A streak behind a moving entity (rockets): the positions of the last
// `_time` seconds of game time, drawn as a ribbon facing the camera that
// narrows and fades towards its tail.
#include "engine/render/RendererComponent.h"

#include <deque>
#include <string>

namespace Engine {

class TrailRenderer : public RendererComponent {
    WY_COMPONENT(TrailRenderer)
public:
    TrailRenderer() { _castShadows = false; }
    void Visit(SettingsVisitor& v) override;
    void OnEnable() override;
    void OnSpawned() override {
        RendererComponent::OnSpawned();
        Clear();
    }
    void LateUpdate() override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    bool Emitting() const { return _emitting; }
    void SetEmitting(bool on) { _emitting = on; }
    /// Forgets every recorded point (after a teleport).
    void Clear() { _points.clear(); }
    int PointCount() const { return static_cast<int>(_points.size()); }

private:
    struct Point {
        Vec3 position;
        float time;  // s of game time when recorded
    };
    float _time = 0.5f;             // s a point lives
    float _startWidth = 0.3f;       // units at the head
    float _endWidth = 0;            // units at the tail
    Rgba _startColor{1, 0.9f, 0.6f, 1};
    Rgba _endColor{1, 0.4f, 0.1f, 0};
    float _minVertexDistance = 0.1f;  // units between recorded points
    bool _emitting = true;
    bool _additive = false;
    std::string _texture;

    std::deque<Point> _points;
};

}  // namespace Engine
