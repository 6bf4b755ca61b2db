/*
 * Turns an entity's position and rotation into view and projection matrices, and maps points
 * between world space and top-left pixels both ways. Drawing and picking share HalfHeight and
 * TanHalfFov, so they agree on the portrait rule. Results depend on the last SetPixelSize, which
 * must follow the window.
 */
#include "engine/render/Camera.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.Tracked<Camera>()) {
        if (c->IsDestroying()) continue;
        // A tagged camera wins at once, even after an untagged one was found, and even when it is
        // an overlay.
        if (c->GetEntity().CompareTag(MAIN_TAG)) return c;
        if (!first && !c->IsOverlay()) first = c;
    }
    return first;
}

void Camera::Visit(SettingsVisitor& v) {
    v.Field("_orthographic", _orthographic);
    v.Field("_orthographicSize", _orthographicSize, FieldDomain::Above(0));
    v.Field("_fieldOfView", _fieldOfView, FieldDomain::Above(0).AtMost(180));
    v.Field("_shortSide", _shortSide);
    v.Field("_nearClip", _nearClip, FieldDomain::Above(0));
    v.Field("_farClip", _farClip, FieldDomain::Above(0));
    v.Field("_clearColor", _clearColor);
    v.Field("_overlay", _overlay);
    v.Field("_viewportMin", _viewportMin);
    v.Field("_viewportMax", _viewportMax);
    v.Field("_cullingMask", _cullingMask);
    v.Field("_clearViewport", _clearViewport);
}

void Camera::SetViewport(Vec2 min, Vec2 max) {
    _viewportMin = glm::clamp(min, Vec2{0, 0}, Vec2{1, 1});
    // Clamping against the stored minimum keeps the rectangle from turning inside out: min x 0.6
    // with max x 0.4 gives 0.6 to 0.6, which is empty.
    _viewportMax = glm::clamp(max, _viewportMin, Vec2{1, 1});
}

LayerMask Camera::CullingMask() const {
    if (_cullingMask.empty()) return Layers::ALL;
    LayerMask mask = 0;
    for (const std::string& name : _cullingMask) mask |= Layers::Bit(Layers::NameToLayer(name));
    return mask;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    _nearClip = std::fmax(nearClip, 0.001f);
    // The far plane stays at least 0.01 beyond the near one, so the projection has no zero depth
    // range: (0, 0) becomes 0.001 and 0.011.
    _farClip = std::fmax(farClip, _nearClip + 0.01f);
}

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel, because Aspect and the pixel conversions divide by these.
    _pixelWidth = width > 0 ? width : 1;
    _pixelHeight = height > 0 ? height : 1;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The entity's scale is left out, so scaling it does not distort the view.
    Mat4 world = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // GL looks down -Z; our cameras look down +Z.
    return glm::scale(Mat4(1.0f), Vec3{1, 1, -1}) * glm::inverse(world);
}

float Camera::HalfHeight() const {
    const float aspect = Aspect();
    // At 540 x 960 the aspect is 0.5625, so size 10 gives a half height of 17.8 and a half width
    // of 10.
    return _shortSide && aspect < 1 ? _orthographicSize / aspect : _orthographicSize;
}

float Camera::TanHalfFov() const {
    const float aspect = Aspect(), t = std::tan(_fieldOfView * Math::DEG2RAD * 0.5f);
    return _shortSide && aspect < 1 ? t / aspect : t;
}

Mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (_orthographic) {
        float h = HalfHeight(), w = h * aspect;
        return glm::ortho(-w, w, -h, h, _nearClip, _farClip);
    }
    return glm::perspective(2.0f * std::atan(TanHalfFov()), aspect, _nearClip, _farClip);
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
    Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const Transform& t = GetTransform();
    float depth = glm::dot(world - t.Position(), t.Forward());
    // A point level with a perspective camera has w near 0 and no pixel; its depth is still
    // returned.
    if (std::fabs(clip.w) < 1e-8f) return {0, 0, depth};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(_pixelWidth), (0.5f - ndc.y * 0.5f) * static_cast<float>(_pixelHeight),
            depth};
}

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
    Vec3 origin, dir;
    ScreenPointToRay({screen.x, screen.y}, origin, dir);
    const Transform& t = GetTransform();
    Vec3 forward = t.Forward();
    // The ray starts on the near plane, but depth counts from the camera, so the near offset is
    // taken out first.
    if (_orthographic) return t.Position() + (origin - t.Position() - forward * _nearClip) + forward * screen.z;
    float along = glm::dot(dir, forward);
    // Depth runs along forward, not along the slanted ray: with a cosine of 0.8, depth 8 needs 10
    // units of ray.
    return t.Position() + dir * (screen.z / (along > 1e-6f ? along : 1e-6f));
}

void Camera::ScreenPointToRay(const Vec2& pixel, Vec3& origin, Vec3& direction) const {
    const Transform& t = GetTransform();
    Vec3 right = t.Right(), up = t.Up(), forward = t.Forward();
    float nx = pixel.x / static_cast<float>(_pixelWidth) * 2.0f - 1.0f;
    float ny = 1.0f - pixel.y / static_cast<float>(_pixelHeight) * 2.0f;
    if (_orthographic) {
        const float h = HalfHeight();
        origin = t.Position() + right * (nx * h * Aspect()) + up * (ny * h) + forward * _nearClip;
        direction = forward;
        return;
    }
    float tanHalf = TanHalfFov();
    direction = glm::normalize(forward + right * (nx * tanHalf * Aspect()) + up * (ny * tanHalf));
    origin = t.Position() + direction * (_nearClip / glm::dot(direction, forward));
}

bool Camera::IsVisible(const Bounds& b) const { return IsVisible(ProjectionMatrix() * ViewMatrix(), b); }

// Rejects a box only when its eight corners lie outside one same plane. A box past a corner of the
// view may still pass, but one crossing the view is kept. Comparing with w avoids dividing by it,
// which would fail behind the camera.
bool Camera::IsVisible(const Mat4& vp, const Bounds& b) {
    if (!b.Valid()) return false;
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
        Vec4 p = vp * Vec4(c, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

bool Camera::IsVisible(const RendererComponent& renderer) const {
    return renderer.IsActiveAndEnabled() && IsVisible(renderer.WorldBounds());
}

}  // namespace Engine
