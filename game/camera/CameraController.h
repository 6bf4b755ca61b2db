#pragma once
// On the gameplay virtual camera: points the camera at each new player's car
// and zooms out as the car gets faster (the orthographic lens size grows
// from _minSize at _minSpeed to _maxSize at _maxSpeed). When the player's car
// is gone the size stays where it was.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class VirtualCamera;
}

namespace Game {

class Car;
class CarsHolder;
class GameController;

class CameraController : public Engine::Component {
    WY_COMPONENT(CameraController)

public:
    /// The lens size the zoom moves towards for a car at `speed`.
    float TargetSize(float speed) const;
    /// The current lens size (half the visible height, world units).
    float Size() const { return _size; }
    Car* Followed() const { return _car.Get(); }
    /// The priority it gives the gameplay camera (1 once it follows a car).
    int Priority() const { return _priority; }

    void OnCarsChanged(Engine::Entity& player);
    void OnMovedToMenu();
    void SetPlayer(Engine::Entity& player);

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ApplyToCamera();

    float _minSize = 40;            // world units at or below _minSpeed
    float _maxSize = 47;            // world units at or above _maxSpeed
    float _minSpeed = 15;           // units/s
    float _maxSpeed = 25;           // units/s
    float _sizeChangingSpeed = 10;  // per second
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<Engine::VirtualCamera> _gameplayCamera;
    Engine::Ref<Car> _car;
    Engine::Ref<Engine::Entity> _target;
    float _size = 40;
    int _priority = 0;
    Engine::Subscription _playerChangedSub;
    Engine::Subscription _menuSub;
};

}  // namespace Game
