/*
 * Draws a walking, limp or climbing figure from six boxes posed by formula, with no skeleton or
 * stored animation. Update advances `_phase`, and PartMatrix derives each part's pose from that
 * phase, the speed and the state flags. Collect queues the parts with their tints and, when
 * shadows are wanted, two simpler boxes that exist only for the shadow. Limp takes precedence over
 * climbing, and either one stops both the walk cycle and root motion.
 */
#include "engine/render/PrimitiveFigure.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {
namespace {

// The values index the `tints` array in Collect, so both must keep the same order.
enum Tint { SKIN, SHIRT, TROUSERS };

// Each part turns about its joint, not its centre. A leg hangs from 0.9 with its centre 0.45 lower
// and is 0.9 long, so unrotated it reaches from the hip to the ground at 0.
struct PartSpec {
    PrimitiveShape shape;
    Vec3 pivot;   // joint, in figure space (1.8 units tall)
    Vec3 offset;  // centre of the part from its joint
    Vec3 size;
    Tint tint;
};

// Left leg, right leg, torso, head, left arm, right arm.
const PartSpec PARTS[PrimitiveFigure::PART_COUNT] = {
    {PrimitiveShape::Box, {-0.12f, 0.9f, 0}, {0, -0.45f, 0}, {0.2f, 0.9f, 0.22f}, TROUSERS},
    {PrimitiveShape::Box, {0.12f, 0.9f, 0}, {0, -0.45f, 0}, {0.2f, 0.9f, 0.22f}, TROUSERS},
    {PrimitiveShape::Box, {0, 0.88f, 0}, {0, 0.34f, 0}, {0.5f, 0.68f, 0.28f}, SHIRT},
    {PrimitiveShape::Box, {0, 1.56f, 0.04f}, {0, 0.14f, 0}, {0.28f, 0.3f, 0.28f}, SKIN},  // a box: a few pixels tall in play
    {PrimitiveShape::Box, {-0.32f, 1.46f, 0}, {0, -0.3f, 0}, {0.13f, 0.62f, 0.13f}, SKIN},
    {PrimitiveShape::Box, {0.32f, 1.46f, 0}, {0, -0.3f, 0}, {0.13f, 0.62f, 0.13f}, SKIN},
};

}  // namespace

void PrimitiveFigure::Visit(SettingsVisitor& v) {
    v.Field("_height", _height);
    v.Field("_speed", _speed);
    v.Field("_stride", _stride);
    v.Field("_armsForward", _armsForward);
    v.Field("_limp", _limp);
    v.Field("_climbing", _climbing);
    v.Field("_rootMotion", _rootMotion);
    v.Field("_skinTint", _skinTint);
    v.Field("_shirtTint", _shirtTint);
    v.Field("_trouserTint", _trouserTint);
    v.Field("_castShadows", _castShadows);
    v.Field("_material", _material);
}

void PrimitiveFigure::Awake() {
    RendererComponent::Awake();
    // Remembers the configured state so that OnSpawned can undo what play changed. Height, stride,
    // tints and material are not saved and keep their latest values.
    _spawnSpeed = _speed;
    _spawnLimp = _limp;
    _spawnClimbing = _climbing;
    _spawnRootMotion = _rootMotion;
}

void PrimitiveFigure::OnSpawned() {
    RendererComponent::OnSpawned();
    _speed = _spawnSpeed;
    _limp = _spawnLimp;
    _climbing = _spawnClimbing;
    _rootMotion = _spawnRootMotion;
    // Starts each spawned figure at the same point of the walk.
    _phase = 0;
}

void PrimitiveFigure::Update() {
    float dt = GetTime().DeltaTime();
    Animate(dt);
    if (_rootMotion && !_limp && !_climbing && _speed != 0) {
        Transform& t = GetTransform();
        // A negative speed moves the figure backwards along its forward axis.
        t.SetPosition(t.Position() + t.Forward() * (_speed * dt));
    }
}

void PrimitiveFigure::Animate(float seconds) {
    if (_limp || _climbing) return;
    // The phase grows by 3.2 radians per unit of speed and second, so steps quicken with speed: at
    // 1.5 a full cycle takes about 1.3 s. Wrapping at a full turn leaves the sines unchanged.
    _phase = std::fmod(_phase + seconds * std::fabs(_speed) * 3.2f, 2 * Math::PI);
}

Mat4 PrimitiveFigure::PartMatrix(int part) const {
    const PartSpec& p = PARTS[part];
    // Fades the walk in with speed: 0.75 gives half the swing, 1.5 and above the full swing, and a
    // standing figure has none.
    float walk = (_limp || _climbing) ? 0.0f : Math::Clamp01(std::fabs(_speed) / 1.5f);
    float swing = std::sin(_phase) * _stride * walk;
    float angle = 0;  // degrees about the figure's x axis (positive: swings back)
    Vec3 splay{0, 0, 0};
    switch (part) {
        // The legs take opposite signs of the same swing, so one goes forward as the other goes
        // back.
        case 0: angle = _limp ? 12.0f : (_climbing ? -35.0f : swing); splay.z = _limp ? 14.0f : 0; break;
        case 1: angle = _limp ? -10.0f : (_climbing ? 10.0f : -swing); splay.z = _limp ? -14.0f : 0; break;
        // Runs from -3.2 degrees when standing to -11.2 at full walk.
        case 2: angle = _limp ? 0.0f : -8.0f * (0.4f + walk); break;
        case 3: angle = _limp ? 20.0f : -10.0f; break;
        case 4:
        case 5: {
            float reach = _armsForward ? -80.0f : 0.0f;
            // The arms are half a cycle apart and sway by at most 8 degrees, on top of the reach.
            float sway = std::sin(_phase + (part == 4 ? 0.0f : Math::PI)) * 8.0f * walk;
            angle = _limp ? -30.0f : (_climbing ? -165.0f : reach + sway);
            splay.z = _limp ? (part == 4 ? -50.0f : 50.0f) : 0;
            break;
        }
        default: break;
    }
    // The absolute value gives two rises per cycle, one for each step, and every part is lifted
    // equally.
    float bob = _limp ? 0.0f : std::fabs(std::sin(_phase)) * 0.04f * walk;
    float s = _height / 1.8f;
    // Applied to a vertex from the last line back: part size, offset from the joint, rotation,
    // move to the joint, then figure scale. Rotating before the offset was added would spin the
    // part about its own centre. A height of 0.9 gives a scale of 0.5.
    Mat4 m = glm::scale(GetTransform().LocalToWorld(), Vec3{s});
    m = glm::translate(m, p.pivot + Vec3{0, bob, 0});
    m = m * glm::mat4_cast(Math::Euler(Vec3{angle, 0, 0} + splay));
    m = glm::translate(m, p.offset);
    return glm::scale(m, p.size);
}

Bounds PrimitiveFigure::WorldBounds() const {
    float s = _height / 1.8f;
    Mat4 m = glm::scale(GetTransform().LocalToWorld(), Vec3{s});
    // The same box is used for every pose; only the transform and the height change it.
    return Bounds::Transformed(m, {-0.6f, -0.1f, -0.7f}, {0.6f, 1.9f, 0.8f});
}

void PrimitiveFigure::Collect(RenderContext& context) {
    const Rgba& base = _material.BaseColor();
    const Rgba tints[3] = {_skinTint, _shirtTint, _trouserTint};
    for (int i = 0; i < PART_COUNT; ++i) {
        const Rgba& t = tints[PARTS[i].tint];
        MeshInstance m;
        m.mesh = context.renderer.PrimitiveMeshId(PARTS[i].shape);
        m.model = PartMatrix(i);
        // The tint multiplies the material's base colour, so one material change recolours the
        // whole figure while skin and clothes stay distinct.
        m.color = {base.r * t.r, base.g * t.g, base.b * t.b, base.a * t.a};
        m.emission = _material.Emission();
        m.flash = _material.FlashPower();
        m.flashColor = _material.FlashColor();
        m.unlit = _material.Unlit();
        // The visible parts stay out of the shadow pass, which the boxes queued below serve
        // instead.
        m.castShadow = false;
        context.queue.meshes.push_back(m);
    }
    if (!_castShadows || !context.shadows) return;
    // The shadow is cast by two stand-ins (body, and head with arms) rather than
    // six parts: a figure is a few pixels tall, and its shadow costs a third.
    MeshInstance body;
    body.mesh = context.renderer.PrimitiveMeshId(PrimitiveShape::Box);
    body.shadowOnly = true;
    // Centred at 0.85 and 1.7 tall, the box runs from the ground to 1.7 in figure space.
    body.model = glm::translate(glm::scale(GetTransform().LocalToWorld(), Vec3{_height / 1.8f}), Vec3{0, 0.85f, 0});
    body.model = glm::scale(body.model, Vec3{0.5f, 1.7f, 0.28f});
    context.queue.meshes.push_back(body);
    Mat4 left = PartMatrix(4), right = PartMatrix(5);
    // Copying `body` carries over its mesh and the shadow-only flag.
    MeshInstance arms = body;
    // Averaging the matrices puts the centre midway between the arms and keeps their shared tilt,
    // so the shadow follows the pose.
    arms.model = (left + right) * 0.5f;  // between the two arms, as wide as both
    // Widens the 0.13 wide arm box to 0.64, the distance between the shoulder joints at -0.32 and
    // 0.32.
    arms.model = arms.model * glm::scale(Mat4(1.0f), Vec3{0.64f / 0.13f, 1, 1});
    context.queue.meshes.push_back(arms);
}

}  // namespace Engine
