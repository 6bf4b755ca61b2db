#pragma once
// Spins its entity: _rotation degrees per second per axis at _speed 1, about
// world or local axes, on real frame time by default (it spins on while the
// game is slowed or paused).
#include "engine/content/FieldCodec.h"
#include "engine/math/Math.h"
#include "game/zombies/Hazard.h"

namespace Game {

enum class RotationSpace { World, Self };

class SimpleRotator : public Hazard {
    WY_COMPONENT(SimpleRotator)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Update() override;

private:
    Engine::Vec3 _rotation{0, 0, 0};  // degrees/s per axis at speed 1
    float _speed = 1;
    RotationSpace _space = RotationSpace::World;
    bool _isUnscaledDelta = true;
};

}  // namespace Game

WY_ENUM(Game::RotationSpace, "World", "Self")
