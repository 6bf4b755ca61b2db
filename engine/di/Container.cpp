/*
 * Keeps bindings in a map keyed by type and identifier, and looks them up here first, then in the
 * parent containers. A lookup with held set leaves a mark: on the binding when there is one, in
 * _missed when there is none. Put reads these marks to tell whether a binding comes too late for
 * someone who already asked. InjectTree keeps an Injecting alive for the whole walk, which is what
 * makes Resolve pass held as true.
 */
#include "engine/di/Container.h"

#include "engine/log/Log.h"
#include "engine/scene/Entity.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

namespace {

// The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
// fails, the raw type name is used.
std::string ReadableName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

}  // namespace

void Container::Put(std::type_index type, std::string id, void* instance, std::shared_ptr<LifeBlock> life,
                    std::shared_ptr<void> owned) {
    Key key{type, std::move(id)};
    auto it = _bindings.find(key);
    // A destroyed instance is read as none by whoever holds it: replacing it is the usual way.
    const bool heldElsewhere = it != _bindings.end()
                                   ? it->second.resolved && it->second.instance != instance &&
                                         !(it->second.life && !it->second.life->alive)
                                   : _missed.erase(key) > 0;
    if (heldElsewhere)
        Log::Warning("Container", ReadableName(type) + (key.id.empty() ? "" : " \"" + key.id + "\"") +
                                      " is bound after it was resolved: whoever resolved it keeps " +
                                      (it != _bindings.end() ? "the instance bound before" : "none") +
                                      "; bind every service before the components that resolve it are injected");
    // The fresh Binding starts with resolved false, so a later rebinding warns only if someone
    // resolves this one first.
    _bindings[std::move(key)] = Binding{instance, std::move(life), std::move(owned)};
    ++_revision;
}

void* Container::Find(std::type_index type, std::string_view id, bool held) const {
    Key key{type, std::string(id)};
    auto it = _bindings.find(key);
    if (it != _bindings.end()) {
        const Binding& b = it->second;
        if (held) b.resolved = true;
        // A binding whose instance is dead still ends the search: the parent's binding of the same
        // key stays hidden until Unbind.
        if (b.life && !b.life->alive) return nullptr;
        return b.instance;
    }
    if (held) _missed.insert(std::move(key));  // a binding made here later would hide what the asker got
    return _parent ? _parent->Find(type, id, held) : nullptr;
}

// A binding made with Bind has no owned pointer, so it gives an empty result here and the parent
// is not tried.
std::shared_ptr<void> Container::FindShared(std::type_index type, std::string_view id, bool held) const {
    Key key{type, std::string(id)};
    auto it = _bindings.find(key);
    if (it != _bindings.end()) {
        if (held) it->second.resolved = true;
        return it->second.owned;
    }
    if (held) _missed.insert(std::move(key));
    return _parent ? _parent->FindShared(type, id, held) : nullptr;
}

static void InjectInto(Entity& e, Container& c) {
    for (size_t i = 0; i < e.Components().size(); ++i) e.Components()[i]->Inject(c);
    for (Entity* child : e.Children()) InjectInto(*child, c);
}

void Container::InjectTree(Entity& root) {
    Injecting injecting(*this);
    InjectInto(root, *this);
}

}  // namespace Engine
