/*
 * Overwrites only the height of the raw position, with the value read from content, once the
 * camera body stage has run.
 */
#include "game/flow/CameraYFreezeExtension.h"

#include "engine/content/SettingsVisitor.h"

namespace Game {

void CameraYFreezeExtension::Visit(Engine::SettingsVisitor& v) { v.Field("_freezeYPosition", _freezeYPosition); }

void CameraYFreezeExtension::PostPipelineStage(int stage, Engine::Vec3& rawPosition, float) const {
    if (stage == BODY_STAGE) rawPosition.y = _freezeYPosition;
}

}  // namespace Game
