#pragma once
// Scales its element to _targetSize over _moveDuration and back to the scale
// it had at creation.
#include "engine/math/Math.h"
#include "game/economy/UIEffect.h"

namespace Game {

class UIScalableElement : public UIEffect {
    WY_COMPONENT(UIScalableElement)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void DoEffect() override;
    void Reset(bool isInstant) override;

private:
    void ScaleTo(const Engine::Vec3& to);

    Engine::Vec3 _targetSize{1, 1, 1};   // local scale to reach
    float _moveDuration = 1;             // s
    Engine::Vec3 _startScale{1, 1, 1};   // local scale at creation
};

}  // namespace Game
