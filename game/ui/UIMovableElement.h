#pragma once
// Moves its element's anchored position to _targetPos over _moveDuration and
// back to where it stood at creation.
#include "engine/math/Math.h"
#include "game/economy/UIEffect.h"

namespace Game {

class UIMovableElement : public UIEffect {
    WY_COMPONENT(UIMovableElement)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void DoEffect() override;
    /// Instant: at the start position at once (a move still running goes on unless killed).
    void Reset(bool isInstant) override;

private:
    void MoveTo(const Engine::Vec2& to);

    Engine::Vec3 _targetPos{0, 0, 0};  // px, anchored (x, y used)
    float _moveDuration = 1;           // s
    Engine::Vec3 _startPos{0, 0, 0};   // px, anchored at creation
};

}  // namespace Game
