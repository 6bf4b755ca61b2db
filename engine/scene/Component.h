#pragma once
// Base of every game and engine component. The scene calls the hooks in this
// order of life: Awake (when the entity first goes live and active), OnEnable,
// Start (before the first Update), then every frame Update and LateUpdate,
// every physics step FixedUpdate and the contact and trigger callbacks, and at
// the end OnDisable and OnDestroy. See Scene.h for the frame order.
//
// A component type declares its name with WY_COMPONENT(Name); the name is
// what content and log lines use.
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class Entity;
class Transform;
class Scene;
class Container;
class SettingsVisitor;
class Collider;
struct Collision;

/// The frame and physics hooks a component type overrides: the scene calls
/// only these, and physics collects contacts only for entities that listen.
namespace Hooks {
constexpr uint32_t UPDATE = 1u << 0;
constexpr uint32_t LATE_UPDATE = 1u << 1;
constexpr uint32_t FIXED_UPDATE = 1u << 2;
constexpr uint32_t COLLISION = 1u << 3;  // OnCollisionEnter or OnCollisionExit
constexpr uint32_t TRIGGER = 1u << 4;    // OnTriggerEnter, OnTriggerStay or OnTriggerExit
constexpr uint32_t ALL = 0x1f;
}  // namespace Hooks

// Whether `Self` (or a base between it and Component) declares hook `fn`: the
// member pointer then has another class than Component.
#define WY_OVERRIDES(fn, ...) \
    (!std::is_same_v<decltype(&Self::fn), void (::Engine::Component::*)(__VA_ARGS__)>)

/// A small number for each kind of component a scene keeps a list of
/// (cameras, lights, renderers ...), given out on first use: the static type id.
int NewComponentKind();
template <class T>
int ComponentKind() {
    static const int kind = NewComponentKind();
    return kind;
}

/// Put in a base class: the scene keeps its active, enabled components (and its
/// subclasses') in a list, Scene::Tracked<Base>(), in the order they were enabled.
#define WY_TRACKED(Base) \
public:                  \
    int TrackedKind() const override { return ::Engine::ComponentKind<Base>(); } \
                         \
private:

#define WY_COMPONENT(Name)                                                                                 \
public:                                                                                                    \
    static constexpr std::string_view TYPE = #Name;                                                        \
    std::string_view TypeName() const override { return TYPE; }                                            \
    uint32_t ListenedHooks() const override {                                                              \
        using Self = Name;                                                                                 \
        namespace H = ::Engine::Hooks;                                                                     \
        return (WY_OVERRIDES(Update) ? H::UPDATE : 0u) | (WY_OVERRIDES(LateUpdate) ? H::LATE_UPDATE : 0u) | \
               (WY_OVERRIDES(FixedUpdate) ? H::FIXED_UPDATE : 0u) |                                         \
               (WY_OVERRIDES(OnCollisionEnter, const ::Engine::Collision&) ||                               \
                        WY_OVERRIDES(OnCollisionExit, const ::Engine::Collision&)                           \
                    ? H::COLLISION                                                                         \
                    : 0u) |                                                                                \
               (WY_OVERRIDES(OnTriggerEnter, ::Engine::Collider&) ||                                        \
                        WY_OVERRIDES(OnTriggerStay, ::Engine::Collider&) ||                                 \
                        WY_OVERRIDES(OnTriggerExit, ::Engine::Collider&)                                    \
                    ? H::TRIGGER                                                                           \
                    : 0u);                                                                                 \
    }                                                                                                      \
                                                                                                           \
private:

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    /// The Hooks bits of what this type overrides (every bit for a type without WY_COMPONENT).
    virtual uint32_t ListenedHooks() const { return Hooks::ALL; }
    /// The kind of list the scene keeps this component in (WY_TRACKED), or -1.
    virtual int TrackedKind() const { return -1; }

    Entity& GetEntity() const { return *_entity; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const Time& GetTime() const;

    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return _enabled; }
    /// Enabling a component of a live, active entity calls OnEnable; disabling calls OnDisable.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    // Routines: owned by this component, stopped when its entity is
    // deactivated or the component destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    /// Requests the destruction of this component at the end of the frame.
    void Destroy();

    // Log lines in the game's "[TypeName] message" form.
    void LogInfo(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;

    // Hooks -------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// Taken from an object pool: put every piece of state back to its fresh value.
    virtual void OnSpawned() {}
    /// Returned to an object pool.
    virtual void OnDespawned() {}

    /// Settings: one visitor loads them from JSON, writes them back and feeds the debug panel.
    virtual void Visit(SettingsVisitor&) {}
    /// Runs on every component of a newly built tree before any Inject: installers bind here.
    virtual void Install(Container&) {}
    /// Collaborators from the dependency-injection container.
    virtual void Inject(Container&) {}

private:
    friend class Entity;
    friend class Scene;
    Entity* _entity = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    size_t _slot = SIZE_MAX;      // index in the scene's component list
    size_t _hookSlots[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // index in the scene's FixedUpdate, Update, LateUpdate lists
};

}  // namespace Engine

#include "engine/scene/Entity.h"
