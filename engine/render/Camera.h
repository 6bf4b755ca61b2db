#pragma once
// A camera on an entity: it looks along the entity's forward (+Z) with its up
// (+Y) at the top of the screen and +X to the right. Orthographic by default,
// `_orthographicSize` being half the visible height in world units.
// Screen positions are pixels with the origin at the top-left, y down (the
// same space as the pointer and the UI).
// An overlay camera (`_overlay`) draws after the main one, into its own
// rectangle of the frame (`_viewportMin`..`_viewportMax`, 0..1 from the
// top-left), clearing only that rectangle, and sees only the renderers on the
// layers of its `_cullingMask`; the main camera then leaves those layers out.
// A turntable shown in a window of a menu is made this way.
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <string>
#include <vector>

namespace Engine {

class RendererComponent;
class Scene;

class Camera : public Component {
    WY_TRACKED(Camera)
    WY_COMPONENT(Camera)
public:
    static constexpr std::string_view MAIN_TAG = "MainCamera";

    /// The main camera: the first active, enabled camera tagged "MainCamera",
    /// else the first active, enabled camera that is no overlay; null when there is none.
    static Camera* Main(const Scene& scene);

    bool IsOverlay() const { return _overlay; }
    void SetOverlay(bool overlay) { _overlay = overlay; }
    /// The rectangle it draws into, 0..1 of the frame from the top-left.
    Vec2 ViewportMin() const { return _viewportMin; }
    Vec2 ViewportMax() const { return _viewportMax; }
    void SetViewport(Vec2 min, Vec2 max);
    /// The layers it draws (all unless content names some).
    LayerMask CullingMask() const;
    void SetCullingLayers(std::vector<std::string> layers) { _cullingMask = std::move(layers); }
    /// Whether it clears its rectangle to its clear colour (else only the depth).
    bool ClearsViewport() const { return _clearViewport; }

    void Visit(SettingsVisitor& v) override;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0.001f ? size : 0.001f; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = Math::Clamp(degrees, 1.0f, 179.0f); }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    void SetClipPlanes(float nearClip, float farClip);
    const Rgba& ClearColor() const { return _clearColor; }
    void SetClearColor(const Rgba& c) { _clearColor = c; }

    /// The size in px of what it renders to (the render system keeps it in step with the window).
    void SetPixelSize(int width, int height);
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    float Aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }
    bool HoldsShortSide() const { return _shortSide; }
    void SetHoldsShortSide(bool on) { _shortSide = on; }
    /// Half the visible height in world units (orthographic), as the screen's shape makes it.
    float HalfHeight() const;
    /// tan of half the vertical field of view (perspective), as the screen's shape makes it.
    float TanHalfFov() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    /// World point → (x px, y px from the top, distance in front of the camera in world units).
    Vec3 WorldToScreen(const Vec3& world) const;
    /// (x px, y px from the top, distance in front) → world point.
    Vec3 ScreenToWorld(const Vec3& screen) const;
    /// The ray through a pixel: origin on the near plane and a unit direction.
    void ScreenPointToRay(const Vec2& pixel, Vec3& origin, Vec3& direction) const;

    /// Whether a box lies (at least partly) inside the view.
    bool IsVisible(const Bounds& bounds) const;
    bool IsVisible(const RendererComponent& renderer) const;
    /// The same test against a projection × view computed once for many boxes.
    static bool IsVisible(const Mat4& viewProjection, const Bounds& bounds);

private:
    bool _orthographic = true;
    float _orthographicSize = 10;  // world units, half the visible height
    float _fieldOfView = 60;       // degrees, vertical (perspective)
    float _nearClip = 0.3f;        // world units
    float _farClip = 1000;         // world units
    bool _shortSide = true;        // portrait: size and field of view hold across the width
    Rgba _clearColor{0.55f, 0.62f, 0.68f, 1};
    bool _overlay = false;             // drawn over the main camera, into its viewport
    Vec2 _viewportMin{0, 0};           // 0..1 of the frame, top-left
    Vec2 _viewportMax{1, 1};
    std::vector<std::string> _cullingMask;  // layer names; empty: every layer
    bool _clearViewport = true;        // overlay: clear the rectangle to the clear colour
    int _pixelWidth = 960, _pixelHeight = 540;
};

}  // namespace Engine
