#pragma once
// Instances of templates that are taken and returned instead of built and
// destroyed (zombies, coins). One pool per template, all in one ObjectPool
// that the application binds in the scene's container.
//
// Take gives a live, active instance at a world pose under a parent: one
// returned earlier when there is one (moved there, its root's scale put back
// to the template's, then activated: OnEnable), else a new one built through
// the scene's content library (Awake, OnEnable). Either way every component of
// the instance then gets OnSpawned, where it puts its state back to fresh.
// Return calls OnDespawned on every component, deactivates the instance and
// keeps it under an inactive "ObjectPool" entity at the scene's root, so it
// outlives whatever it hung under. An entity the pool did not make is
// destroyed instead, with a warning. Instances destroyed by someone else are
// simply forgotten.
//
// Pools are told apart by template object: take with the template the
// content library caches (TemplateRef::Get, LoadTemplate), which lives for
// the run.
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace Engine {

class Container;
class Entity;
class Scene;
class Template;

class ObjectPool final : public Object {
public:
    /// New instances are injected from `container` (the scene's own when null).
    explicit ObjectPool(Scene& scene, Container* container = nullptr);
    ~ObjectPool() override;

    /// A live instance at a world position and rotation under parent (the root
    /// when null); nullptr (errors logged) when the template cannot be built.
    Entity* Take(const Template& tpl, const Vec3& position, const Quat& rotation, Entity* parent = nullptr);
    /// Keeps the instance for the next Take of its template; true when kept.
    bool Return(Entity& instance);
    /// Builds instances ahead of time, kept inactive (their Awake waits for their first Take).
    void Prewarm(const Template& tpl, int count);

    /// Instances of the template out in the scene / kept in the pool.
    int CountActive(const Template& tpl) const;
    int CountInactive(const Template& tpl) const;
    /// True for an instance this pool made that is still alive (out or kept).
    bool Owns(const Entity& entity) const;
    /// Destroys every kept instance (at the end of the frame); how many went.
    int Clear();
    /// True while an instance of the template is out or kept: its template must stay loaded.
    bool Uses(const Template& tpl) const;

private:
    struct Record {
        Ref<Entity> entity;
        const Template* tpl;
        bool kept;  // in the pool, inactive
    };
    struct Pool {
        std::vector<Ref<Entity>> kept;  // returned instances, last returned last
    };

    Entity* Build(const Template& tpl, Entity* parent, const Vec3* position, const Quat* rotation);
    Entity& Holder();
    const Record* Find(const Entity& entity) const;
    Record* Find(const Entity& entity);
    void Sweep();

    Scene& _scene;
    Container* _container;
    Ref<Entity> _holder;
    std::map<const Template*, Pool> _pools;
    std::unordered_map<const Entity*, Record> _records;
    size_t _sweepAt = 64;  // record count that triggers forgetting destroyed instances
};

}  // namespace Engine
