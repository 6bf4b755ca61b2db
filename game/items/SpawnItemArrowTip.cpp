#include "game/items/SpawnItemArrowTip.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/flow/GameController.h"
#include "game/items/ItemSpawnPoint.h"
#include "libs/extensions/CollisionDetection.h"

namespace Game {

void SpawnItemArrowTip::Visit(Engine::SettingsVisitor& v) {
    v.Field("_radius", _radius);
    v.Field("_offsetMult", _offsetMult);
}

void SpawnItemArrowTip::Inject(Engine::Container& c) { _gameController = c.Resolve<GameController>(); }

void SpawnItemArrowTip::Awake() {
    _spawnPoint = GetEntity().GetComponentInParent<ItemSpawnPoint>();
    _image = GetComponent<Engine::UIImage>();
    if (Engine::Camera* cam = Engine::Camera::Main(GetScene()))
        _center = {cam->PixelWidth() * 0.5f, cam->PixelHeight() * 0.5f};
    Show(false);
}

void SpawnItemArrowTip::Start() {
    if (_gameController) _stoppedSub = _gameController->Stopped.Subscribe([this] { Show(false); });
}

void SpawnItemArrowTip::OnDestroy() { _stoppedSub.Reset(); }

bool SpawnItemArrowTip::IsShown() const { return _image && _image->Enabled(); }

void SpawnItemArrowTip::Show(bool on) {
    if (_image && _image->Enabled() != on) _image->SetEnabled(on);
}

void SpawnItemArrowTip::Update() {
    if (!_gameController || !_gameController->IsGameStarted() || !_spawnPoint) return;
    Engine::Camera* cam = Engine::Camera::Main(GetScene());
    if (!cam) return;
    const float w = static_cast<float>(cam->PixelWidth());
    const float h = static_cast<float>(cam->PixelHeight());
    const Engine::Vec4 clip =
        cam->ProjectionMatrix() * cam->ViewMatrix() * Engine::Vec4(_spawnPoint->GetTransform().Position(), 1.0f);
    Engine::Vec2 p{0, 0};
    if (std::abs(clip.w) > 1e-6f) {
        p = {(clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h};
        // Behind the camera the projection mirrors: keep the marker on the point's side.
        if (clip.w < 0) p = {w - p.x, -h};
    }
    Place(p, w, h, _spawnPoint->IsFull());
}

void SpawnItemArrowTip::Place(Engine::Vec2 projected, float width, float height, bool full) {
    const bool onScreen = Velmor::Extensions::CollisionDetection::TestCircleRectangle(
        projected, _radius, Engine::Vec2{width * 0.5f, height * 0.5f}, width, height, 0.0f);
    Show(full && !onScreen);
    if (!IsShown()) return;
    _screenPosition = {Engine::Math::Clamp(projected.x, _offsetMult * width, width - _offsetMult * width),
                       Engine::Math::Clamp(projected.y, _offsetMult * height, height - _offsetMult * height)};
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(_screenPosition);
    } else {
        GetTransform().SetPosition({_screenPosition.x, _screenPosition.y, 0});
    }
}

}  // namespace Game
