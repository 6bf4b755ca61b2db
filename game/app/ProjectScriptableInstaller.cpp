/*
 * Reads two settings fields and shares the car items asset with the container; if that asset is
 * not set it only logs a warning, and installing still finishes.
 */
#include "game/app/ProjectScriptableInstaller.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"

namespace Game {

void ProjectScriptableInstaller::Visit(Engine::SettingsVisitor& v) {
    v.Field("_applicationId", _applicationId);
    v.Field("_carItemsConfig", _carItemsConfig);
}

void ProjectScriptableInstaller::InstallBindings(Engine::Container& container) {
    if (_carItemsConfig) container.BindShared<CarItemsConfig>(_carItemsConfig.Shared());
    else Engine::Log::Warning(TypeName(), "No _carItemsConfig set: item spawn points will have no items to give");
}

}  // namespace Game
