#pragma once
// Dependency injection: instances bound by type, or by type and identifier
// ("Garage"). Components ask for what they need in Inject(Container&).
// A child container sees its parent's bindings. Bound components are held
// by handle, so a destroyed one resolves as none.
//
// Whatever a component resolves in Inject it keeps, so a binding made after
// its type was asked for there (found or not) leaves the askers with the
// earlier instance or with none: the container logs a warning naming the
// type. Bind every service first, then inject. A lookup outside Inject (a
// check every frame for the scene's services) keeps nothing and counts not.
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <set>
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
        return static_cast<T*>(Find(std::type_index(typeid(T)), id, _injecting > 0));
    }
    template <class T>
    std::shared_ptr<T> ResolveShared(std::string_view id = "") const {
        return std::static_pointer_cast<T>(FindShared(std::type_index(typeid(T)), id, _injecting > 0));
    }
    /// Grows with every binding: tells whether anything was bound since.
    unsigned long Revision() const { return _revision; }
    /// Whether something (alive) is bound; a check, so nothing counts as held.
    template <class T>
    bool Has(std::string_view id = "") const {
        return Find(std::type_index(typeid(T)), id, false) != nullptr;
    }

    /// Calls Inject(*this) on every component of the tree, parents first.
    void InjectTree(Entity& root);

    /// While one lives, what is resolved from the container is held by its asker.
    class Injecting {
    public:
        explicit Injecting(const Container& c) : _c(c) { ++_c._injecting; }
        ~Injecting() { --_c._injecting; }
        Injecting(const Injecting&) = delete;
        Injecting& operator=(const Injecting&) = delete;

    private:
        const Container& _c;
    };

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
        mutable bool resolved = false;    // somebody holds what it gave
    };

    template <class T>
    static std::shared_ptr<LifeBlock> LifeOf(T& instance) {
        if constexpr (std::is_base_of_v<Object, T>) return instance.Life();
        else return nullptr;
    }
    void Put(std::type_index type, std::string id, void* instance, std::shared_ptr<LifeBlock> life,
             std::shared_ptr<void> owned);
    void* Find(std::type_index type, std::string_view id, bool held) const;
    std::shared_ptr<void> FindShared(std::type_index type, std::string_view id, bool held) const;

    const Container* _parent;
    std::map<Key, Binding> _bindings;
    mutable std::set<Key> _missed;  // asked for in Inject while nothing was bound here
    mutable int _injecting = 0;
    unsigned long _revision = 0;
};

}  // namespace Engine
