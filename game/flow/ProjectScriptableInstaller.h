#pragma once
// The project-wide installer: a configuration asset whose bindings go into
// the scene's container before any scene is built, so that every component
// asking for a project-wide configuration gets the same instance.
//   {"asset": "ProjectScriptableInstaller"}
#include "engine/content/Asset.h"

namespace Engine {
class Container;
}

namespace Game {

class ProjectScriptableInstaller : public Engine::Asset {
    WY_ASSET(ProjectScriptableInstaller)

public:
    void Visit(Engine::SettingsVisitor& v) override;
    void InstallBindings(Engine::Container& container);
};

}  // namespace Game
