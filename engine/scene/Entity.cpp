/*
 * Maintains the links of the entity tree and the active state cached over it. Parent and child
 * pointers own nothing; parentless entities sit in the Scene's root list, so sibling operations
 * choose between two lists. SetActive and SetParent compare the effective state before and after
 * the edit and notify the Scene when it flips on a live entity. Attach takes ownership of a
 * component, then hands it to the Scene, which may run its hooks at once.
 */
#include "engine/scene/Entity.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

Entity::Entity(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

Entity::~Entity() = default;

void Entity::SetLayerRecursively(int layer) {
    _layer = layer;
    for (Entity* c : _children) c->SetLayerRecursively(layer);
}

bool Entity::ActiveInHierarchy() const {
    // An entity whose own flag is off settles at 0 without asking its parent; otherwise the
    // recursion also fills the caches above it.
    if (_activeInHierarchy < 0) _activeInHierarchy = _activeSelf && (!_parent || _parent->ActiveInHierarchy());
    return _activeInHierarchy != 0;
}

void Entity::ForgetActive() {
    // Stopping here is enough: a cached descendant of an unknown entity got its 0 from a flag
    // switched off somewhere below this one, which no change up here can alter.
    if (_activeInHierarchy < 0) return;
    _activeInHierarchy = -1;
    for (Entity* c : _children) c->ForgetActive();
}

void Entity::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    ForgetActive();
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && _live) _scene->OnActiveChanged(*this, nowActive);
}

void Entity::SetParent(Entity* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("Entity", "cannot parent '" + _name + "' under itself or one of its children");
        return;
    }
    Vec3 worldPos = _transform.Position();
    Quat worldRot = _transform.Rotation();
    Vec3 worldScale = _transform.LossyScale();
    bool wasActive = ActiveInHierarchy();

    _scene->OnReparent(*this, _parent, parent);
    if (_parent) std::erase(_parent->_children, this);
    ForgetActive();
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);

    if (worldPositionStays) {
        // World scale 6 under a parent of scale 2 gives local scale 3; an axis where the parent is
        // 0 keeps the world value to avoid the division.
        Vec3 parentScale = _parent ? _parent->GetTransform().LossyScale() : Vec3{1, 1, 1};
        _transform._localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
        _transform.SetPositionAndRotation(worldPos, worldRot);
    } else {
        _transform.MarkDirty();
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && _live) _scene->OnActiveChanged(*this, nowActive);
}

int Entity::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->RootList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Entity::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->RootList();
    std::erase(list, this);
    // The entity is already out of the list, so in a list of three the highest index is 2 and a
    // request for 5 puts it last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

Entity* Entity::FindChild(std::string_view path) const {
    const Entity* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->_parent;
            continue;
        }
        const Entity* next = nullptr;
        for (Entity* c : cur->_children)
            if (c->_name == part && !c->IsDestroying()) {
                next = c;
                break;
            }
        // The first match is final: a later sibling of the same name is not tried if the rest of
        // the path fails.
        cur = next;
    }
    return const_cast<Entity*>(cur);
}

Entity* Entity::FindDescendant(std::string_view name) const {
    for (Entity* c : _children) {
        if (c->_name == name && !c->IsDestroying()) return c;
        if (Entity* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

std::string Entity::PathFrom(const Entity* ancestor) const {
    std::string path;
    for (const Entity* e = this; e && e != ancestor; e = e->_parent) path = path.empty() ? e->_name : e->_name + "/" + path;
    return path;
}

bool Entity::IsDescendantOf(const Entity* ancestor) const {
    for (const Entity* e = _parent; e; e = e->_parent)
        if (e == ancestor) return true;
    return false;
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and type index go in before the Scene hears of the component, because that call can
    // already run Inject, Awake and OnEnable.
    c._entity = this;
    c._typeIndex = ComponentTypes::IndexOf(typeid(c));
    _hooks |= c.ListenedHooks();
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(c);
    return c;
}

}  // namespace Engine
