#include "engine/di/Container.h"

#include "engine/scene/Entity.h"

namespace Engine {

void Container::Put(std::type_index type, std::string id, void* instance, std::shared_ptr<LifeBlock> life,
                    std::shared_ptr<void> owned) {
    _bindings[Key{type, std::move(id)}] = Binding{instance, std::move(life), std::move(owned)};
    ++_revision;
}

void* Container::Find(std::type_index type, std::string_view id) const {
    auto it = _bindings.find(Key{type, std::string(id)});
    if (it != _bindings.end()) {
        const Binding& b = it->second;
        if (b.life && !b.life->alive) return nullptr;
        return b.instance;
    }
    return _parent ? _parent->Find(type, id) : nullptr;
}

std::shared_ptr<void> Container::FindShared(std::type_index type, std::string_view id) const {
    auto it = _bindings.find(Key{type, std::string(id)});
    if (it != _bindings.end()) return it->second.owned;
    return _parent ? _parent->FindShared(type, id) : nullptr;
}

static void InjectInto(Entity& e, Container& c) {
    for (size_t i = 0; i < e.Components().size(); ++i) e.Components()[i]->Inject(c);
    for (Entity* child : e.Children()) InjectInto(*child, c);
}

void Container::InjectTree(Entity& root) { InjectInto(root, *this); }

}  // namespace Engine
