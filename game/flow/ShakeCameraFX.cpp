/*
 * Carries the settings of a camera shake and announces each one through Shaken, passing itself; it
 * moves no camera.
 */
#include "game/flow/ShakeCameraFX.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"

namespace Game {

void ShakeCameraFX::Visit(Engine::SettingsVisitor& v) {
    v.Field("_magnitude", _magnitude);
    v.Field("_roughness", _roughness);
    v.Field("_fadeInTime", _fadeInTime);
    v.Field("_fadeOutTime", _fadeOutTime);
    v.Field("_posInfluence", _posInfluence);
    v.Field("_rotInfluence", _rotInfluence);
}

void ShakeCameraFX::Inject(Engine::Container&) {}

void ShakeCameraFX::Shake() {
    // Counted first, so listeners already find this shake included.
    ++_shakeCount;
    Shaken.Invoke(*this);
}

}  // namespace Game
