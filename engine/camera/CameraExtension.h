#pragma once
// A component beside a VirtualCamera that adjusts its state after the stages
// of the camera's frame (a fixed height after the body stage, say):
//
//   class KeepHeight : public CameraExtension {
//       void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& s, float) override {
//           if (stage == CameraStage::Body) s.rawPosition.y = 45.2f;
//       }
//   };
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"

namespace Engine {

class VirtualCamera;

class CameraExtension : public Component {
public:
    /// Called after each stage of the virtual camera on the same entity; `deltaTime` is the frame's game seconds.
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

}  // namespace Engine
