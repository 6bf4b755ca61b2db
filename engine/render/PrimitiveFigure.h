#pragma once
// A jointed body of primitives, the zombies' look: legs, torso, head and arms
// hinged at hips and shoulders, with a walk cycle whose pace follows
// SetSpeed (the "Speed" of the walk; 0 stands still) and a limp pose for the
// ragdoll, and a climbing pose (arms up) for rising out of the ground. With
// root motion on, the walk carries the entity forward at its speed, as an
// animated walk would. It is one renderer with one material, so tinting _BaseColor
// tints the whole body; each part multiplies it by its own tint.
// The figure stands on its entity's origin and faces its forward (+Z).
#include "engine/render/RendererComponent.h"

namespace Engine {

class PrimitiveFigure : public RendererComponent {
    WY_COMPONENT(PrimitiveFigure)
public:
    static constexpr int PART_COUNT = 6;

    void Visit(SettingsVisitor& v) override;
    void Awake() override;
    void OnSpawned() override;
    void Update() override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }
    /// Limbs loose (the ragdoll): no walk, arms and legs splayed.
    void SetLimp(bool limp) { _limp = limp; }
    bool Limp() const { return _limp; }
    /// Arms raised, legs tucked: climbing out of the ground.
    void SetClimbing(bool climbing) { _climbing = climbing; }
    bool Climbing() const { return _climbing; }
    /// The walk moves the entity along its forward at Speed() units/s.
    void SetRootMotion(bool on) { _rootMotion = on; }
    bool RootMotion() const { return _rootMotion; }
    /// Advances the walk cycle by `seconds` (Update does this with the frame's game time).
    void Animate(float seconds);
    /// World matrix of a part (0 left leg, 1 right leg, 2 torso, 3 head, 4 left arm, 5 right arm), unit cube scaled.
    Mat4 PartMatrix(int part) const;

private:
    float _height = 1.8f;        // world units
    float _speed = 0;            // walk pace, world units/s
    float _stride = 32;          // degrees of leg swing at full pace
    bool _armsForward = true;    // the zombie reach
    bool _limp = false;
    bool _climbing = false;
    bool _rootMotion = false;
    Rgba _skinTint{0.55f, 0.75f, 0.45f, 1};
    Rgba _shirtTint{0.45f, 0.35f, 0.55f, 1};
    Rgba _trouserTint{0.3f, 0.3f, 0.38f, 1};
    float _phase = 0;  // radians into the walk cycle
    float _spawnSpeed = 0;
    bool _spawnLimp = false, _spawnClimbing = false, _spawnRootMotion = false;
};

}  // namespace Engine
