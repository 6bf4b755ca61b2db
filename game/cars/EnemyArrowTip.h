#pragma once
// A screen-edge arrow of a car: while a match runs and the car is off screen
// the arrow shows, held inside a band of the screen edges on the car's side,
// turned to point at it and coloured by the car's health.
#include "game/cars/ScreenEdgeTip.h"

namespace Game {

class Health;

class EnemyArrowTip : public ScreenEdgeTip {
    WY_COMPONENT(EnemyArrowTip)

public:
    /// Its turn about the screen normal, degrees from the screen's x axis towards y.
    float Angle() const { return _angle; }
    /// The arrow's colour for a normalised health.
    Engine::Rgba ColorFor(float health) const;
    /// Places the arrow for a car projected at `projected` (px, y down) on a screen of the given size.
    void Place(Engine::Vec2 projected, float width, float height);

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    Engine::Rgba _highHealthStatus{0, 1, 0, 1};
    Engine::Rgba _middleHealthStatus{1, 0.92156863f, 0.015686275f, 1};
    Engine::Rgba _lowHealthStatus{1, 0, 0, 1};

    Engine::Ref<Health> _health;
    float _angle = 0;
};

}  // namespace Game
