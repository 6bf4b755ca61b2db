#pragma once
// Dependency injection: instances bound by type, or by type and identifier
// ("Garage"). Components ask for what they need in Inject(Container&).
// A child container sees its parent's bindings. Bound components are held
// by handle, so a destroyed one resolves as none.
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>

namespace Engine {

class Entity;

class Container {
public:
    explicit Container(const Container* parent = nullptr) : _parent(parent) {}

    template <class T>
    void Bind(T& instance) {
        Put(std::type_index(typeid(T)), "", &instance, LifeOf(instance), nullptr);
    }
    template <class T>
    void Bind(std::string_view id, T& instance) {
        Put(std::type_index(typeid(T)), std::string(id), &instance, LifeOf(instance), nullptr);
    }
    /// Binds a shared object (a configuration asset) that the container keeps alive.
    template <class T>
    void BindShared(std::shared_ptr<T> instance, std::string_view id = "") {
        T* raw = instance.get();
        Put(std::type_index(typeid(T)), std::string(id), raw, nullptr, std::shared_ptr<void>(std::move(instance)));
    }
    template <class T>
    void Unbind(std::string_view id = "") {
        _bindings.erase(Key{std::type_index(typeid(T)), std::string(id)});
    }

    /// The bound instance, or nullptr when nothing (alive) is bound.
    template <class T>
    T* Resolve(std::string_view id = "") const {
        return static_cast<T*>(Find(std::type_index(typeid(T)), id));
    }
    template <class T>
    std::shared_ptr<T> ResolveShared(std::string_view id = "") const {
        return std::static_pointer_cast<T>(FindShared(std::type_index(typeid(T)), id));
    }
    /// Grows with every binding: tells whether anything was bound since.
    unsigned long Revision() const { return _revision; }
    template <class T>
    bool Has(std::string_view id = "") const {
        return Resolve<T>(id) != nullptr;
    }

    /// Calls Inject(*this) on every component of the tree, parents first.
    void InjectTree(Entity& root);

private:
    struct Key {
        std::type_index type;
        std::string id;
        bool operator<(const Key& o) const { return type != o.type ? type < o.type : id < o.id; }
    };
    struct Binding {
        void* instance;
        std::shared_ptr<LifeBlock> life;  // set for scene objects
        std::shared_ptr<void> owned;      // set for shared objects
    };

    template <class T>
    static std::shared_ptr<LifeBlock> LifeOf(T& instance) {
        if constexpr (std::is_base_of_v<Object, T>) return instance.Life();
        else return nullptr;
    }
    void Put(std::type_index type, std::string id, void* instance, std::shared_ptr<LifeBlock> life,
             std::shared_ptr<void> owned);
    void* Find(std::type_index type, std::string_view id) const;
    std::shared_ptr<void> FindShared(std::type_index type, std::string_view id) const;

    const Container* _parent;
    std::map<Key, Binding> _bindings;
    unsigned long _revision = 0;
};

}  // namespace Engine
