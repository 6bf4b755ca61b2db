#pragma once
// Every component and asset type content may name, by its type name. Each
// subsystem registers its types in one function (RegisterPhysicsTypes ...),
// which the application calls at start.
#include "engine/content/Asset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;

class ComponentRegistry {
public:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::shared_ptr<Asset>()>;

    template <class T>
    void RegisterComponent() {
        _components[std::string(T::TYPE)] = [] { return std::make_unique<T>(); };
    }
    template <class T>
    void RegisterAsset() {
        _assets[std::string(T::TYPE)] = [] { return std::make_shared<T>(); };
    }

    std::unique_ptr<Component> CreateComponent(std::string_view type) const;
    std::shared_ptr<Asset> CreateAsset(std::string_view type) const;
    bool HasComponent(std::string_view type) const { return _components.count(std::string(type)) > 0; }
    bool HasAsset(std::string_view type) const { return _assets.count(std::string(type)) > 0; }
    std::vector<std::string> ComponentTypes() const;
    std::vector<std::string> AssetTypes() const;

private:
    std::map<std::string, ComponentFactory, std::less<>> _components;
    std::map<std::string, AssetFactory, std::less<>> _assets;
};

}  // namespace Engine
