#pragma once
// The world of entities. One frame (Tick) runs, in this order:
//   1. systems' BeginFrame (input)
//   2. pending Start() calls
//   3. for each fixed step owed (0.02 s of game time each):
//        every FixedUpdate, then systems' FixedStep (physics step, then the
//        contact and trigger callbacks)
//   4. pending Start() calls (components created during the fixed steps)
//   5. every Update
//   6. routines
//   7. systems' AfterUpdate (tweens)
//   8. every LateUpdate
//   9. systems' AfterLateUpdate (camera, listener, render)
//  10. routines waiting for the end of the frame
//  11. destruction of everything Destroy() was called on, then systems' EndFrame
// Life order of a new tree (a template, or a single AddComponent on a live
// entity): every component is built and its settings read; Install on all;
// Inject on all; then, parent before children and in component order, Awake
// and OnEnable on each active, enabled component.
#include "engine/di/Container.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Entity.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ContentLibrary;
class Template;
struct ContentErrors;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    /// The scene's own container: engine services and the game's single instances.
    Container& GetContainer() { return _container; }

    /// The content the scene instantiates templates from (set by the application).
    void SetContent(ContentLibrary* content) { _content = content; }
    ContentLibrary* Content() const { return _content; }

    /// A new, live, active entity at the root (or under parent).
    Entity& CreateEntity(std::string name, Entity* parent = nullptr);
    /// Instantiates a template under parent (nullptr: root) at a local pose;
    /// returns nullptr (with the errors logged) when the template is broken.
    Entity* Instantiate(const Template& tpl, Entity* parent = nullptr);
    Entity* Instantiate(const Template& tpl, Entity* parent, const Vec3& position, const Quat& rotation,
                        bool worldSpace = true);

    /// Requests destruction at the end of the frame (children go with it).
    void Destroy(Entity& entity);
    void Destroy(Component& component);
    /// Destroys at once: for shutting down and for tests; never during a frame.
    void DestroyImmediate(Entity& entity);

    /// One frame of `realDelta` seconds of real time (scaled for game time).
    void Tick(float realDelta);
    /// Runs frames of `step` seconds until `seconds` of game time have passed
    /// (real time when the time scale is 0).
    void Advance(float seconds, float step = 1.0f / 60.0f);
    /// The world's simulation stands still: no fixed steps (no FixedUpdate, no physics
    /// step, no contacts) while frames, updates, routines, tweens and the clocks go on.
    void SetSimulationPaused(bool paused) { _simulationPaused = paused; }
    bool SimulationPaused() const { return _simulationPaused; }

    bool IsUpdating() const { return _phase != Phase::Idle; }
    /// False once Shutdown began.
    bool IsRunning() const { return _running; }

    void AddSystem(SceneSystem& system);
    void RemoveSystem(SceneSystem& system);

    // Look-ups -------------------------------------------------------------
    std::vector<Entity*> Roots() const;
    /// Root by name, or a path from a root ("Main/Level/Spawn").
    Entity* Find(std::string_view path) const;
    std::vector<Entity*> FindWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Entity* r : Roots())
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Entity* r : Roots())
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    size_t EntityCount() const { return _entities.size(); }

    /// The active, enabled components of a tracked kind (a base class that
    /// declares WY_TRACKED, and its subclasses), in the order they were
    /// enabled; kept up to date as they enable, disable and go, so systems
    /// never search the tree for them. Skip the ones IsDestroying().
    template <class T>
    class TrackedList {
    public:
        struct Iterator {
            std::vector<Component*>::const_iterator at;
            T* operator*() const { return static_cast<T*>(*at); }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator!=(const Iterator& o) const { return at != o.at; }
        };
        explicit TrackedList(const std::vector<Component*>& list) : _list(list) {}
        Iterator begin() const { return {_list.begin()}; }
        Iterator end() const { return {_list.end()}; }
        size_t size() const { return _list.size(); }
        bool empty() const { return _list.empty(); }

    private:
        const std::vector<Component*>& _list;
    };
    template <class T>
    TrackedList<T> Tracked() const {
        return TrackedList<T>(TrackedOf(ComponentKind<T>()));
    }

    /// Destroys everything now, calling OnDisable/OnDestroy (the scene's destructor does this too).
    void Shutdown();

    // Used by Entity, Component and the template instantiator.
    void GoLive(Entity& root, Container* container = nullptr);
    void OnComponentAttached(Component& c);
    void OnActiveChanged(Entity& e, bool nowActive);
    void OnEnabledChanged(Component& c);
    Entity& CreateDetached(std::string name, Entity* parent);
    void OnReparent(Entity& e, Entity* oldParent, Entity* newParent);
    std::vector<Entity*>& RootList() { return _roots; }

private:
    enum class Phase { Idle, BeginFrame, Fixed, Update, Routines, AfterUpdate, LateUpdate, Render, EndOfFrame, Destroying };

    void RunPendingStarts();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void DestroyPending();
    void DestroyEntityNow(Entity& e);
    void DestroyComponentNow(Component& c);
    /// Takes a component that is going away off the component list and every queue.
    void Forget(Component& c);
    template <class F>
    void ForEachComponent(int hook, F&& f);
    const std::vector<Component*>& TrackedOf(int kind) const;
    void Track(Component& c);
    void Untrack(Component& c);

    Time _time;
    RoutineScheduler _routines{_time};
    Container _container;
    ContentLibrary* _content = nullptr;
    std::vector<std::unique_ptr<Entity>> _entities;
    std::vector<Entity*> _roots;
    std::vector<Component*> _components;  // live components, creation order; nulls compacted at end of frame
    // The components that override FixedUpdate, Update and LateUpdate, in creation order (nulls compacted too).
    std::vector<Component*> _hookLists[3];
    mutable std::vector<std::vector<Component*>> _tracked;  // by ComponentKind: enabled, in enable order
    std::vector<Component*> _pendingStart;
    std::vector<Ref<Entity>> _destroyEntities;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<SceneSystem*> _systems;
    Phase _phase = Phase::Idle;
    bool _simulationPaused = false;
    bool _running = true;
    bool _componentsDirty = false;
};

}  // namespace Engine
