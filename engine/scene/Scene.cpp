/*
 * Owns the entities and drives their components through creation, activation, the frame and
 * destruction. A new component is entered in flat lists, injected and activated, at once on a live
 * entity or through GoLive for a tree built detached. Tick then runs the phases in a fixed order,
 * calling hooks from the per-hook lists and the systems between them. Destroy marks its target at
 * once and queues it; the memory goes near the end of Tick. Removal from the component lists
 * leaves null holes, so indices stay valid during a walk, and Tick closes them last.
 */
#include "engine/scene/Scene.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace Engine {

Scene::Scene() {
    // Room for every tracked kind up front: a list handed out stays where it is when another kind arrives.
    _tracked.reserve(64);
    _container.Bind<Scene>(*this);
    _container.Bind<Time>(_time);
}

Scene::~Scene() {
    // Shutdown comes first so that the systems still attached hear of each component it destroys.
    Shutdown();
    for (SceneSystem* s : _systems) std::erase(s->_scenes, this);
}

SceneSystem::~SceneSystem() {
    // RemoveSystem erases from _scenes, so the loop walks a copy.
    const std::vector<Scene*> scenes = _scenes;
    for (Scene* scene : scenes) scene->RemoveSystem(*this);
}

// Creation -------------------------------------------------------------------

Entity& Scene::CreateDetached(std::string name, Entity* parent) {
    auto owned = std::make_unique<Entity>(*this, std::move(name));
    Entity& e = *owned;
    // DestroyEntityNow uses this index to find the owning pointer without a search; it must be
    // updated whenever the entity moves within _entities.
    e._sceneIndex = _entities.size();
    _entities.push_back(std::move(owned));
    e._parent = parent;
    if (parent) parent->_children.push_back(&e);
    else _roots.push_back(&e);
    return e;
}

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
    Entity& e = CreateDetached(std::move(name), parent);
    e._live = true;
    return e;
}

void Scene::OnReparent(Entity& e, Entity* oldParent, Entity* newParent) {
    if (!oldParent) std::erase(_roots, &e);
    if (!newParent) _roots.push_back(&e);
}

void Scene::OnComponentAttached(Component& c) {
    c._slot = _components.size();
    _components.push_back(&c);
    const uint32_t hooks = c.ListenedHooks();
    // The order matches the hook numbers Tick passes to ForEachComponent: 0 fixed, 1 update, 2
    // late.
    const uint32_t hookBits[3] = {Hooks::FIXED_UPDATE, Hooks::UPDATE, Hooks::LATE_UPDATE};
    for (int h = 0; h < 3; ++h) {
        if (!(hooks & hookBits[h])) continue;
        c._hookSlots[h] = _hookLists[h].size();
        _hookLists[h].push_back(&c);
    }
    Entity& e = c.GetEntity();
    if (!e._live) return;  // the template instantiator brings the tree to life
    {
        // The injecting scope closes before ActivateComponent, so Awake runs outside it.
        Container::Injecting injecting(_container);
        c.Inject(_container);
    }
    if (e.ActiveInHierarchy()) ActivateComponent(c);
}

static void PreOrder(Entity& e, std::vector<Entity*>& out) {
    out.push_back(&e);
    for (Entity* c : e.Children()) PreOrder(*c, out);
}

void Scene::GoLive(Entity& root, Container* container) {
    Container& di = container ? *container : _container;
    std::vector<Entity*> tree;
    PreOrder(root, tree);
    const unsigned long revision = di.Revision();
    // Each stage covers the whole tree before the next begins: a component can be injected with
    // something that a later one in the tree installs.
    for (Entity* e : tree)
        for (size_t i = 0; i < e->_components.size(); ++i) e->_components[i]->Install(di);
    if (di.Revision() != revision) {
        std::vector<SceneSystem*> systems = _systems;  // a system may leave while it hears
        for (SceneSystem* s : systems) s->Installed(*this, di);
    }
    {
        Container::Injecting injecting(di);
        for (Entity* e : tree)
            for (size_t i = 0; i < e->_components.size(); ++i) e->_components[i]->Inject(di);
    }
    // All entities turn live before the first Awake, so a SetActive call made inside an Awake
    // reaches OnActiveChanged for any of them. Components activated that way are not activated
    // twice, since ActivateComponent checks its flags.
    for (Entity* e : tree) e->_live = true;
    for (Entity* e : tree) {
        if (e->IsDestroying() || !e->ActiveInHierarchy()) continue;
        // Index loop: an Awake may add components to its own entity.
        for (size_t i = 0; i < e->_components.size(); ++i) ActivateComponent(*e->_components[i]);
    }
}

Entity* Scene::Instantiate(const Template& tpl, Entity* parent) {
    if (!_content) {
        Log::Error("Scene", "cannot instantiate '" + tpl.Path() + "': the scene has no content library");
        return nullptr;
    }
    ContentErrors errors;
    Entity* e = _content->Instantiate(tpl, *this, parent, errors);
    // Collected errors are logged whether or not an entity came back.
    errors.LogAll("Scene");
    return e;
}

Entity* Scene::Instantiate(const Template& tpl, Entity* parent, const Vec3& position, const Quat& rotation,
                           bool worldSpace) {
    if (!_content) {
        Log::Error("Scene", "cannot instantiate '" + tpl.Path() + "': the scene has no content library");
        return nullptr;
    }
    ContentErrors errors;
    Entity* e = _content->Instantiate(tpl, *this, parent, errors, nullptr, &position, &rotation, worldSpace);
    errors.LogAll("Scene");
    return e;
}

// Activation -------------------------------------------------------------------

void Scene::ActivateComponent(Component& c) {
    if (c.IsDestroying()) return;
    if (!c._awoken) {
        // Set before the call, so an Awake that leads back here does not run a second time. Awake
        // does not depend on _enabled; OnEnable does.
        c._awoken = true;
        c.Awake();
    }
    // Everything is checked again because Awake may have disabled the component, destroyed it or
    // deactivated its entity.
    if (c._enabled && !c._enabledCalled && !c.IsDestroying() && c.GetEntity().ActiveInHierarchy()) {
        c._enabledCalled = true;
        Track(c);
        c.OnEnable();
        // Start waits for RunPendingStarts. Enabling, disabling and enabling again can queue a
        // component twice; the _started check there drops the second entry.
        if (!c._started) _pendingStart.push_back(&c);
    }
}

void Scene::DeactivateComponent(Component& c) {
    // OnDisable pairs with an earlier OnEnable: a component that never got one is left alone.
    if (c._enabledCalled) {
        c._enabledCalled = false;
        Untrack(c);
        c.OnDisable();
    }
}

void Scene::OnActiveChanged(Entity& root, bool nowActive) {
    std::vector<Entity*> tree;
    PreOrder(root, tree);
    for (Entity* e : tree) {
        if (e != &root && !e->_activeSelf) continue;  // stays inactive; so do its children
        // A hook run earlier in this loop may have switched this entity again; its state now
        // decides, not the one that started the walk.
        if (e->ActiveInHierarchy() != nowActive) continue;
        for (size_t i = 0; i < e->_components.size(); ++i) {
            Component& c = *e->_components[i];
            if (nowActive) {
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
                // Routines stop when the entity goes inactive. Disabling a single component goes
                // through OnEnabledChanged, which does not stop them.
                _routines.StopAll(&c);
            }
        }
    }
}

void Scene::OnEnabledChanged(Component& c) {
    // On an inactive entity only the flag changes; the next activation of the entity reads it.
    if (!c.GetEntity().ActiveInHierarchy()) return;
    if (c._enabled) ActivateComponent(c);
    else DeactivateComponent(c);
}

void Scene::RunPendingStarts() {
    while (!_pendingStart.empty()) {
        std::vector<Component*> batch;
        // A Start may enable further components, which land in the emptied list and are started by
        // the next turn of the loop, within the same call.
        batch.swap(_pendingStart);
        for (Component* c : batch) {
            // A component skipped for being disabled leaves the queue, but _started stays false,
            // so its next activation queues it again.
            if (c->_started || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            c->Start();
        }
    }
}

// The frame -------------------------------------------------------------------

const std::vector<Component*>& Scene::TrackedOf(int kind) const {
    if (kind >= static_cast<int>(_tracked.size())) _tracked.resize(static_cast<size_t>(kind) + 1);
    return _tracked[static_cast<size_t>(kind)];
}

void Scene::Track(Component& c) {
    const int kind = c.TrackedKind();
    if (kind < 0) return;
    // Called for its side effect: it grows _tracked until the kind has a list.
    TrackedOf(kind);
    _tracked[static_cast<size_t>(kind)].push_back(&c);
}

void Scene::Untrack(Component& c) {
    const int kind = c.TrackedKind();
    if (kind >= 0 && kind < static_cast<int>(_tracked.size())) std::erase(_tracked[static_cast<size_t>(kind)], &c);
}

// Calls one hook (0 FixedUpdate, 1 Update, 2 LateUpdate) on the components that override it.
template <class F>
void Scene::ForEachComponent(int hook, F&& f) {
    const std::vector<Component*>& list = _hookLists[hook];
    // The count is taken once, so components attached during the pass wait for the next one.
    // Indexing stays valid even if push_back moves the list's storage.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->_started || !c->_enabledCalled || c->IsDestroying()) continue;
        f(*c);
    }
}

void Scene::Tick(float realDelta) {
    if (_phase != Phase::Idle) {
        Log::Error("Scene", "Tick called during a frame; frames cannot nest");
        return;
    }
    _phase = Phase::BeginFrame;
    _time.BeginFrame(realDelta);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->BeginFrame(*this);
    RunPendingStarts();

    _phase = Phase::Fixed;
    int steps = _time.TakeFixedSteps();
    for (int s = 0; s < steps; ++s) {
        // Fixed time advances even while the simulation is paused, so the steps are used up
        // instead of piling up for the moment it resumes.
        _time.AdvanceFixedTime();
        if (_simulationPaused) continue;  // the world stands still: no step is owed later
        _time.SetInFixedStep(true);
        ForEachComponent(0, [](Component& c) { c.FixedUpdate(); });
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep(*this);
        _time.SetInFixedStep(false);
        // Components enabled during this step get their Start now and can take part in the next
        // fixed step of the same frame.
        RunPendingStarts();
    }

    _phase = Phase::Update;
    RunPendingStarts();
    ForEachComponent(1, [](Component& c) { c.Update(); });

    _phase = Phase::Routines;
    _routines.Tick();

    _phase = Phase::AfterUpdate;
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterUpdate(*this);

    _phase = Phase::LateUpdate;
    ForEachComponent(2, [](Component& c) { c.LateUpdate(); });

    _phase = Phase::Render;
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterLateUpdate(*this);

    _phase = Phase::EndOfFrame;
    _routines.TickEndOfFrame();

    _phase = Phase::Destroying;
    // Destruction precedes EndFrame, so the systems see the scene without what was removed.
    DestroyPending();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndFrame(*this);

    if (_componentsDirty) {
        std::erase(_components, nullptr);
        // Closing the holes shifts later entries, so every slot is rewritten: in [A, null, C], C
        // moves from slot 2 to 1. Forget relies on these numbers to find a component without a
        // search.
        for (size_t i = 0; i < _components.size(); ++i) _components[i]->_slot = i;
        for (int h = 0; h < 3; ++h) {
            std::erase(_hookLists[h], nullptr);
            for (size_t i = 0; i < _hookLists[h].size(); ++i) _hookLists[h][i]->_hookSlots[h] = i;
        }
        _componentsDirty = false;
    }
    _phase = Phase::Idle;
}

void Scene::Advance(float seconds, float step) {
    if (step <= 0) step = 1.0f / 60.0f;
    // With a time scale of zero game time stands still and the target would never be reached, so
    // real time is measured instead.
    const bool useReal = _time.TimeScale() <= 0.0f;
    const double start = useReal ? _time.RealNowPrecise() : _time.NowPrecise();
    // The small tolerance keeps rounding in the summed frame times from costing one extra frame.
    const double target = start + seconds - 1e-6;
    int guard = 0;
    while ((useReal ? _time.RealNowPrecise() : _time.NowPrecise()) < target && guard++ < 10'000'000) {
        double now = useReal ? _time.RealNowPrecise() : _time.NowPrecise();
        double left = target + 1e-6 - now;
        float scale = useReal ? 1.0f : _time.TimeScale();
        // Tick takes real seconds, so the game time left is divided by the scale: 0.005 left at
        // scale 0.5 asks for 0.01, below the default step of 1/60, and the last frame is shortened
        // to fit.
        float dt = static_cast<float>(std::min<double>(step, left / scale));
        if (dt < 1e-6f) dt = 1e-6f;
        Tick(dt);
        if (!useReal && _time.TimeScale() <= 0.0f) break;  // paused by the game: stop here
    }
}

// Systems ------------------------------------------------------------------------

void Scene::AddSystem(SceneSystem& system) {
    if (std::find(_systems.begin(), _systems.end(), &system) != _systems.end()) return;
    _systems.push_back(&system);
    // The link is kept on both sides, so whichever of scene and system is destroyed first can
    // detach itself from the other.
    system._scenes.push_back(this);
}

void Scene::RemoveSystem(SceneSystem& system) {
    std::erase(_systems, &system);
    std::erase(system._scenes, this);
}

// Destruction ----------------------------------------------------------------------

static void MarkTreeDestroying(Entity& e, void (*mark)(Object&)) {
    // The flag is private to Object, which befriends Scene alone; callers therefore pass in a
    // lambda written inside a Scene member.
    mark(e);
    for (auto& c : e.Components()) mark(*c);
    for (Entity* ch : e.Children()) MarkTreeDestroying(*ch, mark);
}

void Scene::Destroy(Entity& entity) {
    if (entity.IsDestroying()) return;
    MarkTreeDestroying(entity, [](Object& o) { o._destroying = true; });
    // The subtree is already marked, so look-ups skip it from now on. The queue holds a Ref, which
    // reads as null if the entity is freed earlier along with a parent.
    _destroyEntities.emplace_back(&entity);
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    component._destroying = true;
    _destroyComponents.emplace_back(&component);
}

void Scene::DestroyImmediate(Entity& entity) {
    // A tree that never went live ran no hook: it can go at any time.
    if (entity.IsLive() && _phase != Phase::Idle && _phase != Phase::Destroying) {
        Log::Error("Scene", "DestroyImmediate('" + entity.Name() +
                                "') during a frame would change the tree while it is walked; use Destroy(), which takes "
                                "effect at the end of the frame");
        Destroy(entity);
        return;
    }
    MarkTreeDestroying(entity, [](Object& o) { o._destroying = true; });
    DestroyEntityNow(entity);
}

void Scene::DestroyPending() {
    int rounds = 0;
    // OnDestroy may ask for more destruction, which fills the queues again. After 64 rounds the
    // remainder stays queued for the next frame.
    while ((!_destroyEntities.empty() || !_destroyComponents.empty()) && rounds++ < 64) {
        auto entities = std::move(_destroyEntities);
        _destroyEntities.clear();
        for (auto& ref : entities)
            if (Entity* e = ref.Get()) DestroyEntityNow(*e);
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
    }
}

void Scene::DestroyEntityNow(Entity& root) {
    std::vector<Entity*> tree;
    PreOrder(root, tree);
    // OnDisable runs across the whole tree before the first OnDestroy, while all of its entities
    // and components still exist.
    for (Entity* e : tree)
        for (auto& c : e->_components) DeactivateComponent(*c);
    for (Entity* e : tree)
        for (size_t i = 0; i < e->_components.size(); ++i) {
            Component& c = *e->_components[i];
            if (c._awoken) c.OnDestroy();
            for (SceneSystem* s : _systems) s->OnComponentDestroyed(c);
            _routines.StopAll(&c);
            Forget(c);
        }
    // Unlink the root, then free the tree, deepest first.
    if (root._parent) std::erase(root._parent->_children, &root);
    else std::erase(_roots, &root);
    // The tree was listed parents first, so walking it backwards frees children before their
    // parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Entity* e = *it;
        size_t idx = e->_sceneIndex;
        if (idx >= _entities.size() || _entities[idx].get() != e) continue;
        std::unique_ptr<Entity> owned = std::move(_entities[idx]);
        if (idx != _entities.size() - 1) {
            // The last entity fills the gap, which avoids shifting the rest: with five entities,
            // freeing index 1 moves the one at 4 to 1 and updates its index.
            _entities[idx] = std::move(_entities.back());
            _entities[idx]->_sceneIndex = idx;
        }
        _entities.pop_back();
        owned->_children.clear();
        owned.reset();
    }
}

void Scene::DestroyComponentNow(Component& c) {
    DeactivateComponent(c);
    if (c._awoken) c.OnDestroy();
    for (SceneSystem* s : _systems) s->OnComponentDestroyed(c);
    _routines.StopAll(&c);
    Forget(c);
    auto& list = c.GetEntity()._components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing the owning pointer frees the component, so c must not be used after this.
    if (it != list.end()) list.erase(it);
}

void Scene::Forget(Component& c) {
    // The slot is emptied, not erased, because a tree that never went live can be destroyed while
    // a hook list is being walked. The identity check protects an entry that belongs to another
    // component.
    if (c._slot < _components.size() && _components[c._slot] == &c) _components[c._slot] = nullptr;
    for (int h = 0; h < 3; ++h)
        if (c._hookSlots[h] < _hookLists[h].size() && _hookLists[h][c._hookSlots[h]] == &c) _hookLists[h][c._hookSlots[h]] = nullptr;
    _componentsDirty = true;
    // A component made and destroyed in the same frame is still waiting for its Start.
    std::erase(_pendingStart, &c);
}

void Scene::Shutdown() {
    // A repeated call with nothing left returns here, as when the destructor follows an explicit
    // Shutdown.
    if (!_running && _entities.empty()) return;
    _running = false;
    _phase = Phase::Destroying;
    _pendingStart.clear();  // nothing starts any more (and each destroyed component need not be looked for)
    while (!_roots.empty()) {
        Entity* r = _roots.back();
        MarkTreeDestroying(*r, [](Object& o) { o._destroying = true; });
        // This unlinks the root from _roots, which is what ends the loop; a root created by an
        // OnDestroy is picked up as well.
        DestroyEntityNow(*r);
    }
    _destroyEntities.clear();
    _destroyComponents.clear();
    std::erase(_components, nullptr);
    for (auto& list : _hookLists) std::erase(list, nullptr);
    _pendingStart.clear();
    _phase = Phase::Idle;
}

// Look-ups ---------------------------------------------------------------------------

std::vector<Entity*> Scene::Roots() const {
    std::vector<Entity*> out;
    out.reserve(_roots.size());
    for (Entity* r : _roots)
        if (!r->IsDestroying()) out.push_back(r);
    return out;
}

Entity* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Entity* r : _roots) {
        if (r->IsDestroying() || r->Name() != first) continue;
        if (slash == std::string_view::npos) return r;
        // If the rest of the path fails under this root, the search goes on with the next root of
        // the same name.
        if (Entity* e = r->FindChild(path.substr(slash + 1))) return e;
    }
    return nullptr;
}

std::vector<Entity*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    // Results follow _entities, whose order changes when a destroyed entity's place is filled from
    // the end; callers cannot rely on creation order.
    for (auto& e : _entities)
        if (!e->IsDestroying() && e->_live && e->CompareTag(tag) && e->ActiveInHierarchy()) out.push_back(e.get());
    return out;
}

}  // namespace Engine
