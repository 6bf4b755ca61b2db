#pragma once
// One candidate framing of the scene. The CameraBrain makes the highest
// priority live virtual camera drive the real Camera (ties go to the one
// enabled last). Each frame runs its pipeline:
//   Body  position: the follow target + `_followOffset` (world axes, or the
//         target's own with `_offsetInTargetSpace`), damped per axis; without
//         a target, the entity's own position
//   Aim   orientation: looking at the look-at target + `_lookAtOffset`,
//         damped; without one, the entity's own rotation
//   Noise the camera-shake service's offsets, as corrections
// and calls every CameraExtension on its entity (and every added hook) after
// each stage. The first frame after it goes live snaps without damping.
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace Engine {

class CameraShake;

class VirtualCamera : public Component {
    WY_TRACKED(VirtualCamera)
    WY_COMPONENT(VirtualCamera)
public:
    using Hook = std::function<void(VirtualCamera&, CameraStage, CameraState&, float)>;

    void Visit(SettingsVisitor& v) override;
    void OnEnable() override;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    Entity* Follow() const { return _follow.Get(); }
    void SetFollow(Entity* target);
    Entity* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Entity* target) { _lookAt = Ref<Entity>(target); }
    const Vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const Vec3& offset) { _followOffset = offset; }
    void SetDamping(const Vec3& seconds) { _damping = seconds; }
    void SetAimDamping(float seconds) { _aimDamping = seconds; }
    /// The lens: half the visible height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    /// Adds a function called after every stage, like an extension; returns its index.
    size_t AddHook(Hook hook);

    /// Runs the pipeline for one frame of `deltaTime` game seconds.
    void UpdateState(float deltaTime, const CameraShake* shake);
    const CameraState& State() const { return _state; }
    /// The next update snaps to its targets (no damping), as after a cut.
    void ResetDamping() { _stateValid = false; }
    /// Order in which cameras were enabled (later wins a tie of priority).
    uint64_t ActivationOrder() const { return _activation; }

private:
    void RunHooks(CameraStage stage, CameraState& state, float dt);

    int _priority = 0;  // higher drives the camera; a camera raised to 1 beats every default one
    Ref<Entity> _follow;
    Ref<Entity> _lookAt;
    Vec3 _followOffset{0, 30, -20};  // world units
    bool _offsetInTargetSpace = false;
    Vec3 _damping{0.3f, 0.3f, 0.3f};  // s to close 99 % of the gap, per world axis
    Vec3 _lookAtOffset{0, 0, 0};      // world units
    float _aimDamping = 0;            // s
    float _orthographicSize = 10;     // world units
    bool _receiveShake = true;

    CameraState _state;
    bool _stateValid = false;
    uint64_t _activation = 0;
    std::vector<Hook> _hooks;
};

}  // namespace Engine
