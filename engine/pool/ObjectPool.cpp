/*
 * Keeps two tables in step: `_records` holds the instances built here with a flag for being kept,
 * and `_pools` lists the kept ones by template. Build adds the record; Take and Return flip its
 * flag while they move the entity between the scene and the holder, and Prewarm puts fresh builds
 * straight into the pool. Other code may destroy an instance at any time, so references are tested
 * before use and Sweep drops dead records.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

constexpr std::string_view WHO = "ObjectPool";

/// The local scale the template gives its root.
Vec3 TemplateScale(const Template& tpl) {
    // The conditional yields a temporary, whose life the reference extends to the end of the
    // function.
    const Json& s = tpl.Root().contains("scale") ? tpl.Root()["scale"] : Json();
    if (s.is_array() && s.size() == 3 && s[0].is_number() && s[1].is_number() && s[2].is_number())
        return {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
    if (s.is_number()) return Vec3{s.get<float>()};
    return Vec3{1, 1, 1};
}

void ForEachComponent(Entity& root, void (Component::*hook)()) {
    for (Component* c : root.GetComponentsInChildren<Component>(true))
        if (!c->IsDestroying()) (c->*hook)();
}

}  // namespace

ObjectPool::ObjectPool(Scene& scene, Container* container) : _scene(scene), _container(container) {}

ObjectPool::~ObjectPool() = default;

Entity& ObjectPool::Holder() {
    // The holder is made on first use, and again when something has destroyed it.
    if (!_holder || _holder->IsDestroying()) {
        Entity& h = _scene.CreateEntity("ObjectPool");
        h.SetActive(false);
        _holder = Ref<Entity>(h);
    }
    return *_holder;
}

Entity* ObjectPool::Build(const Template& tpl, Entity* parent, const Vec3* position, const Quat* rotation) {
    ContentLibrary* content = _scene.Content();
    if (!content) {
        Log::Error(WHO, "cannot build '" + tpl.Path() + "': the scene has no content library");
        return nullptr;
    }
    ContentErrors errors;
    Entity* e = content->Instantiate(tpl, _scene, parent, errors, _container, position, rotation, true);
    errors.LogAll(WHO);
    if (!e) return nullptr;
    // Sweeping only at a threshold spreads the cost over many builds.
    if (_records.size() >= _sweepAt) Sweep();
    // Overwrites a stale record when the new entity got the address of a destroyed one.
    _records[e] = Record{Ref<Entity>(e), &tpl, false};
    _pools[&tpl];
    return e;
}

Entity* ObjectPool::Take(const Template& tpl, const Vec3& position, const Quat& rotation, Entity* parent) {
    if (parent && parent->IsDestroying()) {
        Log::Warning(WHO, "'" + tpl.Path() + "' taken under '" + parent->Name() +
                              "', which is being destroyed: it goes to the root instead");
        parent = nullptr;
    }
    Entity* e = nullptr;
    auto pool = _pools.find(&tpl);
    if (pool != _pools.end()) {
        auto& kept = pool->second.kept;
        // The last returned instance goes out first; references whose entity died while kept are
        // dropped on the way.
        while (!kept.empty() && !e) {
            Ref<Entity> ref = kept.back();
            kept.pop_back();
            if (ref && !ref->IsDestroying()) e = ref.Get();
        }
    }
    if (e) {
        // Moved while inactive, so that it wakes up in its new place.
        _records[e].kept = false;
        e->SetParent(parent, false);
        e->GetTransform().SetLocalScale(TemplateScale(tpl));
        e->GetTransform().SetPositionAndRotation(position, rotation);
        e->SetActive(true);
    } else {
        e = Build(tpl, parent, &position, &rotation);
        if (!e) return nullptr;
        // Covers an instance whose root is still inactive after the build.
        if (!e->ActiveSelf()) e->SetActive(true);
    }
    ForEachComponent(*e, &Component::OnSpawned);
    return e;
}

bool ObjectPool::Return(Entity& instance) {
    if (instance.IsDestroying()) return false;
    Record* r = Find(instance);
    if (!r) {
        Log::Warning(WHO, "'" + instance.Name() + "' was not taken from the pool; it is destroyed instead");
        _scene.Destroy(instance);
        return false;
    }
    if (r->kept) {
        Log::Warning(WHO, "'" + instance.Name() + "' is already back in the pool");
        return false;
    }
    // Copied out because the hooks below may call the pool again, and a sweep there could erase
    // the record `r` points to.
    const Template* tpl = r->tpl;
    ForEachComponent(instance, &Component::OnDespawned);
    if (instance.IsDestroying()) return false;  // an OnDespawned destroyed it
    instance.SetActive(false);
    instance.SetParent(&Holder(), false);
    // Looked up again for the same reason: OnDespawned or the deactivation may have changed the
    // records.
    r = Find(instance);
    if (!r) return false;
    r->kept = true;
    _pools[tpl].kept.emplace_back(&instance);
    return true;
}

void ObjectPool::Prewarm(const Template& tpl, int count) {
    for (int i = 0; i < count; ++i) {
        Entity* e = Build(tpl, &Holder(), nullptr, nullptr);
        if (!e) return;
        // The instance's own flag goes off as well, so that leaving the inactive holder does not
        // activate it before Take has placed it.
        e->SetActive(false);
        _records[e].kept = true;
        _pools[&tpl].kept.emplace_back(e);
    }
}

const ObjectPool::Record* ObjectPool::Find(const Entity& entity) const {
    auto it = _records.find(&entity);
    // The address may belong to a new entity once the old one is gone.
    if (it == _records.end() || it->second.entity.Get() != &entity) return nullptr;
    return &it->second;
}

ObjectPool::Record* ObjectPool::Find(const Entity& entity) {
    // The cast only takes back the const that was added to share the look-up; the object itself is
    // not const here.
    return const_cast<Record*>(static_cast<const ObjectPool*>(this)->Find(entity));
}

bool ObjectPool::Owns(const Entity& entity) const {
    const Record* r = Find(entity);
    return r && !entity.IsDestroying();
}

int ObjectPool::CountActive(const Template& tpl) const {
    int n = 0;
    // Instances that are out appear in no pool list, so the count has to walk the records of all
    // templates.
    for (auto& [e, r] : _records)
        if (r.tpl == &tpl && !r.kept && r.entity && !r.entity->IsDestroying()) ++n;
    return n;
}

int ObjectPool::CountInactive(const Template& tpl) const {
    auto it = _pools.find(&tpl);
    if (it == _pools.end()) return 0;
    int n = 0;
    for (auto& ref : it->second.kept)
        if (ref && !ref->IsDestroying()) ++n;
    return n;
}

int ObjectPool::Clear() {
    int destroyed = 0;
    for (auto& [tpl, pool] : _pools) {
        for (auto& ref : pool.kept)
            if (ref && !ref->IsDestroying()) {
                _scene.Destroy(*ref);
                ++destroyed;
            }
        pool.kept.clear();
    }
    Sweep();
    // Pools with nothing out are forgotten with their template's address.
    std::erase_if(_pools, [this](const auto& entry) { return !Uses(*entry.first); });
    return destroyed;
}

bool ObjectPool::Uses(const Template& tpl) const {
    for (const auto& [entity, record] : _records)
        if (record.tpl == &tpl && record.entity && !record.entity->IsDestroying()) return true;
    return false;
}

void ObjectPool::Sweep() {
    for (auto it = _records.begin(); it != _records.end();) {
        const Record& r = it->second;
        bool gone = !r.entity || r.entity->IsDestroying();
        it = gone ? _records.erase(it) : std::next(it);
    }
    // With 54 records left the next sweep comes at 108; with 10 left it comes at 64, so small
    // pools are not swept again and again.
    _sweepAt = std::max<size_t>(64, _records.size() * 2);
}

}  // namespace Engine
