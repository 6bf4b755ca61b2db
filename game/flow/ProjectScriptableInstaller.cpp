#include "game/flow/ProjectScriptableInstaller.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"

namespace Game {

void ProjectScriptableInstaller::Visit(Engine::SettingsVisitor&) {}

void ProjectScriptableInstaller::InstallBindings(Engine::Container&) {}

}  // namespace Game
