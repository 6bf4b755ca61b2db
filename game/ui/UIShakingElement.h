#pragma once
// Shakes its element without end (a rotation shake about z and a scale shake
// on x and y, each _duration long, repeated back and forth) until Reset, which
// stops the shake first and then puts rotation and scale back, at once or
// over _duration. Shaking again starts afresh from the element's rest pose.
#include "engine/math/Math.h"
#include "game/economy/UIEffect.h"

namespace Game {

class UIShakingElement : public UIEffect {
    WY_COMPONENT(UIShakingElement)
public:
    static constexpr int VIBRATO = 10;
    static constexpr float RANDOMNESS = 90;  // degrees

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void DoEffect() override;
    void Reset(bool isInstant) override;
    bool IsShaking() const { return _shaking; }

private:
    float _shakeForce = 1;     // scale shake strength on x and y
    float _rotationForce = 1;  // degrees about z
    float _duration = 1;       // s, one shake cycle and the reset time
    Engine::Vec3 _startScale{1, 1, 1};
    Engine::Quat _startRotation{1, 0, 0, 0};  // world rotation at creation
    bool _shaking = false;
};

}  // namespace Game
