#pragma once
// A screen-edge arrow of a car: while a match runs and the car is off screen
// the arrow shows, held inside a band of the screen edges on the car's side,
// turned to point at it and coloured by the car's health.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class UIImage;
}  // namespace Engine

namespace Game {

class GameController;
class Health;

class EnemyArrowTip : public Engine::Component {
    WY_COMPONENT(EnemyArrowTip)

public:
    bool IsShown() const;
    /// Where the arrow was last placed, screen pixels (x right, y down).
    const Engine::Vec2& ScreenPosition() const { return _screenPosition; }
    /// Its turn about the screen normal, degrees from the screen's x axis towards y.
    float Angle() const { return _angle; }
    /// The arrow's colour for a normalised health.
    Engine::Rgba ColorFor(float health) const;
    /// Places the arrow for a car projected at `projected` (px, y down) on a screen of the given size.
    void Place(Engine::Vec2 projected, float width, float height);

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool on);

    float _radius = 5;         // px about the car's screen position
    float _offsetMult = 0.2f;  // margin from the edges, of the screen size
    Engine::Rgba _highHealthStatus{0, 1, 0, 1};
    Engine::Rgba _middleHealthStatus{1, 0.92156863f, 0.015686275f, 1};
    Engine::Rgba _lowHealthStatus{1, 0, 0, 1};

    Engine::Ref<GameController> _gameController;
    Engine::Ref<Health> _health;
    Engine::Ref<Engine::UIImage> _image;
    Engine::Vec2 _center{0, 0};
    Engine::Vec2 _screenPosition{0, 0};
    float _angle = 0;
    Engine::Subscription _stoppedSub;
};

}  // namespace Game
