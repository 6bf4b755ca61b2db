#pragma once
// The project-wide installer: a configuration asset whose bindings go into
// the scene's container before any scene is built, so that every component
// asking for a project-wide configuration gets the same instance.
//   {"asset": "ProjectScriptableInstaller", "_carItemsConfig": "items/car_items.json"}
#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"

#include <string>

#include "game/items/CarItemsConfig.h"

namespace Engine {
class Container;
}

namespace Game {

class ProjectScriptableInstaller : public Engine::Asset {
    WY_ASSET(ProjectScriptableInstaller)

public:
    void Visit(Engine::SettingsVisitor& v) override;
    /// Binds the project-wide configuration assets (shared, kept alive by the container).
    void InstallBindings(Engine::Container& container);
    /// The application's identifier in the stores ("com.example.game").
    const std::string& ApplicationId() const { return _applicationId; }

private:
    std::string _applicationId;
    Engine::AssetRef<CarItemsConfig> _carItemsConfig;
};

}  // namespace Game
