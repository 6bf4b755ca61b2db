/*
 * Turns a type name into a fresh object by running the factory stored under it, giving the caller
 * sole ownership of a component and a shared handle to an asset. An unregistered name gives null,
 * which callers must check. The name lists come out sorted, since the maps are ordered.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace Engine {

std::unique_ptr<Component> ComponentRegistry::CreateComponent(std::string_view type) const {
    auto it = _components.find(type);
    return it == _components.end() ? nullptr : it->second();
}

std::shared_ptr<Asset> ComponentRegistry::CreateAsset(std::string_view type) const {
    auto it = _assets.find(type);
    return it == _assets.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::ComponentTypes() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _components) out.push_back(k);
    return out;
}

std::vector<std::string> ComponentRegistry::AssetTypes() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _assets) out.push_back(k);
    return out;
}

}  // namespace Engine
