#pragma once
// A scene object: name, tag, physics layer, active flag, a Transform, a parent,
// ordered children, and the components it owns. Entities are owned by their
// Scene; destroy them through Scene::Destroy (takes effect at the end of the frame).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Scene;

class Entity final : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;

    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    /// Sets the layer of this entity and every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    /// Activating calls Awake (first time) and OnEnable on the subtree's enabled
    /// components; deactivating calls OnDisable and stops their routines.
    void SetActive(bool active);

    Entity* Parent() const { return _parent; }
    const std::vector<Entity*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Entity* Child(int index) const { return _children.at(static_cast<size_t>(index)); }
    /// Moves this entity under a new parent (nullptr: the scene root), appended
    /// last; keeps its world pose when worldPositionStays.
    void SetParent(Entity* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Child by path of names, "Group/Body/Up"; nullptr when any step is missing.
    Entity* FindChild(std::string_view path) const;
    /// First descendant (depth first) with this name.
    Entity* FindDescendant(std::string_view name) const;
    /// Path from `ancestor` to this entity ("" for the ancestor itself).
    std::string PathFrom(const Entity* ancestor) const;
    bool IsDescendantOf(const Entity* ancestor) const;

    // Components ------------------------------------------------------------
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// Adds a component made elsewhere (the content registry).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    /// This entity first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Entity* e = this; e; e = e->_parent)
            if (T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    /// This entity first, then descendants depth first; skips inactive ones unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Entity* c : _children)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// The Hooks bits of every component ever attached (a removed one keeps its bits: harmless, callers still ask
    /// each component whether it is enabled).
    uint32_t ListenedHooks() const { return _hooks; }

    /// False while a template is still being built: hooks wait until it goes live.
    bool IsLive() const { return _live; }

private:
    friend class Scene;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (Entity* c : _children) c->CollectInChildren(out, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _live = false;
    Transform _transform;
    Entity* _parent = nullptr;
    std::vector<Entity*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    size_t _sceneIndex = 0;
    uint32_t _hooks = 0;
    mutable signed char _activeInHierarchy = -1;  // cached: -1 unknown, else 0 or 1

    /// Forgets the cached ActiveInHierarchy of this subtree (a cached child always has a cached parent).
    void ForgetActive();
};

template <class T>
T* Component::GetComponent() const {
    return _entity->GetComponent<T>();
}

}  // namespace Engine
