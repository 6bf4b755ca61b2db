#include "game/cars/EnemyArrowTip.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/cars/Car.h"
#include "game/cars/Health.h"
#include "game/cars/ScreenEdgeMarker.h"
#include "game/flow/GameController.h"

#include <cmath>

namespace Game {

void EnemyArrowTip::Visit(Engine::SettingsVisitor& v) {
    v.Field("_radius", _radius);
    v.Field("_offsetMult", _offsetMult);
    v.Field("_highHealthStatus", _highHealthStatus);
    v.Field("_middleHealthStatus", _middleHealthStatus);
    v.Field("_lowHealthStatus", _lowHealthStatus);
}

void EnemyArrowTip::Inject(Engine::Container& c) { _gameController = c.Resolve<GameController>(); }

void EnemyArrowTip::Awake() {
    _health = GetEntity().GetComponentInParent<Health>();
    _image = GetComponent<Engine::UIImage>();
    if (Engine::Camera* cam = Engine::Camera::Main(GetScene()))
        _center = {cam->PixelWidth() * 0.5f, cam->PixelHeight() * 0.5f};
    Show(false);
}

void EnemyArrowTip::Start() {
    if (_gameController) _stoppedSub = _gameController->Stopped.Subscribe([this] { Show(false); });
}

void EnemyArrowTip::OnDestroy() { _stoppedSub.Reset(); }

bool EnemyArrowTip::IsShown() const { return _image && _image->Enabled(); }

void EnemyArrowTip::Show(bool on) {
    if (_image && _image->Enabled() != on) _image->SetEnabled(on);
}

Engine::Rgba EnemyArrowTip::ColorFor(float h) const {
    if (h > 0.6f) return Engine::Lerp(_middleHealthStatus, _highHealthStatus, (h - 0.6f) / 0.4f);
    if (h >= 0.4f) return _middleHealthStatus;
    return Engine::Lerp(_lowHealthStatus, _middleHealthStatus, h / 0.4f);
}

void EnemyArrowTip::Update() {
    if (!_gameController || !_gameController->IsGameStarted() || !_health) return;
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
    _center = {width * 0.5f, height * 0.5f};
    Show(ScreenEdgeMarker::Place(projected, _radius, _offsetMult, width, height, _screenPosition));
    if (!IsShown()) return;
    const Engine::Vec2 d = _screenPosition - _center;
    _angle = glm::length(d) > 1e-6f ? std::atan2(d.y, d.x) * 57.29578f : 0.0f;
    if (_health && _image) _image->SetColor(ColorFor(_health->Normalized()));
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(_screenPosition);
    }
    GetTransform().SetLocalRotation(Engine::Math::AngleAxis(_angle, {0, 0, 1}));
}

}  // namespace Game
