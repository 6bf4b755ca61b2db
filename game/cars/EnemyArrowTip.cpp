/*
 * Each frame of a running match the car's position is projected to the screen, and Place decides
 * from that point whether the arrow shows, where it sits, how it turns and what colour it takes.
 * The base class supplies the band test, the image and the pinning. Both the car and its health
 * are looked up on this entity or its parents.
 */
#include "game/cars/EnemyArrowTip.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UIImage.h"
#include "game/cars/Car.h"
#include "game/cars/Health.h"
#include "game/cars/ScreenEdgeMarker.h"

#include <cmath>

namespace Game {

void EnemyArrowTip::Visit(Engine::SettingsVisitor& v) {
    ScreenEdgeTip::Visit(v);
    v.Field("_highHealthStatus", _highHealthStatus);
    v.Field("_middleHealthStatus", _middleHealthStatus);
    v.Field("_lowHealthStatus", _lowHealthStatus);
}

void EnemyArrowTip::Awake() {
    _health = GetEntity().GetComponentInParent<Health>();
    ScreenEdgeTip::Awake();
}

// The middle colour fills the band from 0.4 to 0.6 and both blends meet it there, so the colour
// never jumps. A health of 0.8 lies halfway from middle to high, 0.2 halfway from low to middle.
Engine::Rgba EnemyArrowTip::ColorFor(float h) const {
    if (h > 0.6f) return Engine::Lerp(_middleHealthStatus, _highHealthStatus, (h - 0.6f) / 0.4f);
    if (h >= 0.4f) return _middleHealthStatus;
    return Engine::Lerp(_lowHealthStatus, _middleHealthStatus, h / 0.4f);
}

void EnemyArrowTip::Update() {
    if (!MatchRunning() || !_health) return;
    // The player's own car needs no arrow.
    if (Car* car = GetEntity().GetComponentInParent<Car>(); car && car->IsPlayer()) {
        Show(false);
        return;
    }
    Engine::Camera* cam = Engine::Camera::Main(GetScene());
    if (!cam) return;
    const float w = static_cast<float>(cam->PixelWidth());
    const float h = static_cast<float>(cam->PixelHeight());
    Place(ScreenEdgeMarker::Project(*cam, _health->GetTransform().Position()), w, h);
}

void EnemyArrowTip::Place(Engine::Vec2 projected, float width, float height) {
    // OffScreen writes _screenPosition only when the point is off screen, so the angle below is
    // worked out only for a fresh position.
    Show(OffScreen(projected, width, height, _screenPosition));
    if (!IsShown()) return;
    const Engine::Vec2 d = _screenPosition - Engine::Vec2{width * 0.5f, height * 0.5f};
    _angle = glm::length(d) > 1e-6f ? std::atan2(d.y, d.x) * 57.29578f : 0.0f;
    if (_health && _image) _image->SetColor(ColorFor(_health->Normalized()));
    PinRect();
    GetTransform().SetLocalRotation(Engine::Math::AngleAxis(_angle, {0, 0, 1}));
}

}  // namespace Game
