#include "game/items/SpawnItemArrowTip.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/cars/ScreenEdgeMarker.h"
#include "game/flow/GameController.h"
#include "game/items/ItemSpawnPoint.h"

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
    Place(ScreenEdgeMarker::Project(*cam, _spawnPoint->GetTransform().Position()), w, h, _spawnPoint->IsFull());
}

void SpawnItemArrowTip::Place(Engine::Vec2 projected, float width, float height, bool full) {
    Engine::Vec2 placed;
    const bool off = ScreenEdgeMarker::Place(projected, _radius, _offsetMult, width, height, placed);
    Show(full && off);
    if (!IsShown()) return;
    _screenPosition = placed;
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(_screenPosition);
    } else {
        GetTransform().SetPosition({_screenPosition.x, _screenPosition.y, 0});
    }
}

}  // namespace Game
