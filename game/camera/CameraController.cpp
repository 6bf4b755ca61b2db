/*
 * Ties the gameplay virtual camera to the player's car and eases its lens size with the car's
 * speed. A player change arrives as an event, which raises the priority, sets the follow target
 * and caches the car; Update then works from that cached car each frame. Priority and size reach
 * the camera through ApplyToCamera.
 */
#include "game/camera/CameraController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/flow/GameController.h"

namespace Game {

void CameraController::Visit(Engine::SettingsVisitor& v) {
    v.Field("_minSize", _minSize, Engine::FieldDomain::Above(0));
    v.Field("_maxSize", _maxSize, Engine::FieldDomain::Above(0));
    v.Field("_minSpeed", _minSpeed);
    v.Field("_maxSpeed", _maxSpeed);
    v.Field("_sizeChangingSpeed", _sizeChangingSpeed, Engine::FieldDomain::AtLeast(0));
}

void CameraController::Inject(Engine::Container& c) {
    _carsHolder = c.Resolve<CarsHolder>();
    _gameController = c.Resolve<GameController>();
}

void CameraController::Awake() {
    _size = _minSize;
    _gameplayCamera = GetComponent<Engine::VirtualCamera>();
    // Starting from the lens's present size avoids a jump on the first frame; _minSize serves only
    // when there is no camera.
    if (_gameplayCamera) _size = _gameplayCamera->OrthographicSize();
}

void CameraController::OnEnable() {
    // Subscriptions outlive a disable, so the IsActive checks keep a second enable from
    // subscribing twice.
    if (_carsHolder && !_playerChangedSub.IsActive())
        _playerChangedSub = _carsHolder->PlayerChanged.Subscribe([this](Engine::Entity& p) { OnCarsChanged(p); });
    if (_gameController && !_menuSub.IsActive())
        _menuSub = _gameController->MovedToMenu.Subscribe([this] { OnMovedToMenu(); });
}

void CameraController::OnDestroy() {
    _playerChangedSub.Reset();
    _menuSub.Reset();
}

void CameraController::OnCarsChanged(Engine::Entity& player) {
    _priority = 1;  // the gameplay camera becomes the live one
    SetPlayer(player);
    Car* car = _carsHolder ? _carsHolder->Player() : nullptr;
    _car = car ? car : player.GetComponent<Car>();
    ApplyToCamera();
}

void CameraController::SetPlayer(Engine::Entity& player) {
    _target = &player;
    if (auto* cam = _gameplayCamera.Get()) {
        cam->SetFollow(&player);
        cam->SetLookAt(&player);
        // Damping is reset so that the camera does not carry its lag from the old car over to the
        // new one.
        cam->ResetDamping();
    }
}

void CameraController::OnMovedToMenu() { GetScene().GetTime().SetTimeScale(1); }

float CameraController::TargetSize(float speed) const {
    // Equal speeds would divide by zero, so the size becomes a step there. With the defaults,
    // speed 20 gives t = 0.5 and size 43.5. The clamp orders its bounds because _minSize may be
    // the larger.
    float t = _maxSpeed == _minSpeed ? (speed >= _maxSpeed ? 1.0f : 0.0f)
                                     : (speed - _minSpeed) / (_maxSpeed - _minSpeed);
    float size = _minSize + (_maxSize - _minSize) * t;
    return Engine::Math::Clamp(size, std::min(_minSize, _maxSize), std::max(_minSize, _maxSize));
}

void CameraController::Update() {
    Car* car = _car.Get();
    if (!car) return;
    float target = TargetSize(car->Speed());
    // The share is capped at 1 so a long frame lands on the target instead of overshooting. At the
    // default 10 per second, a 0.02 s frame closes a fifth of the gap.
    _size += (target - _size) * std::min(_sizeChangingSpeed * GetTime().DeltaTime(), 1.0f);
    ApplyToCamera();
}

void CameraController::ApplyToCamera() {
    if (auto* cam = _gameplayCamera.Get()) {
        cam->SetPriority(_priority);
        cam->SetOrthographicSize(_size);
    }
}

}  // namespace Game
