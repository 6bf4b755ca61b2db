/*
 * Overwrites the raw camera height once the Body stage has placed it, so later stages such as the
 * aim start from the fixed height.
 */
#include "game/camera/CameraYFreezeExtension.h"

#include "engine/content/SettingsVisitor.h"

namespace Game {

void CameraYFreezeExtension::Visit(Engine::SettingsVisitor& v) { v.Field("_freezeYPosition", _freezeYPosition); }

void CameraYFreezeExtension::PostPipelineStageCallback(Engine::VirtualCamera&, Engine::CameraStage stage,
                                                       Engine::CameraState& state, float) {
    if (stage == Engine::CameraStage::Body) state.rawPosition.y = _freezeYPosition;
}

}  // namespace Game
