/*
 * Binds the car items configuration into the container when WY_HAS_CAR_ITEMS_CONFIG is defined.
 * Without it both methods are empty, which is why their parameters are marked maybe_unused.
 */
#include "game/flow/ProjectScriptableInstaller.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"

namespace Game {

void ProjectScriptableInstaller::Visit([[maybe_unused]] Engine::SettingsVisitor& v) {
#ifdef WY_HAS_CAR_ITEMS_CONFIG
    v.Field("_carItemsConfig", _carItemsConfig);
#endif
}

void ProjectScriptableInstaller::InstallBindings([[maybe_unused]] Engine::Container& container) {
#ifdef WY_HAS_CAR_ITEMS_CONFIG
    if (_carItemsConfig) container.BindShared<CarItemsConfig>(_carItemsConfig.Shared());
    else Engine::Log::Warning(TypeName(), "No _carItemsConfig set: item spawn points will have no items to give");
#endif
}

}  // namespace Game
