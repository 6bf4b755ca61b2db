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

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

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
    int _typeIndex = -1;  // of its most-derived type, given when attached (ComponentTypes::IndexOf)

    template <class T>
    friend T* ComponentAs(Component* c);
};

/// Component look-ups without a dynamic_cast per component. Every component
/// carries a small index of its most-derived type, given when it is attached;
/// each type a look-up asks for keeps a table of answers by that index ("is
/// one", "is not"), filled by one dynamic_cast the first time a pair meets. A
/// component of another type then costs a table read, and a match a
/// static_cast (a dynamic_cast for interfaces that do not derive from Component).
namespace ComponentTypes {
constexpr int TABLE_SIZE = 1024;  // types past this many are asked with dynamic_cast every time
/// The index of a most-derived component type, the same for the whole process.
int IndexOf(const std::type_info& type);
/// 0: not asked yet, 1: a component of that index is a T, -1: it is not. Every
/// thread writes the same answer, so relaxed atomics are enough.
template <class T>
inline std::atomic<signed char> Known[TABLE_SIZE]{};
}  // namespace ComponentTypes

/// The component as a T, or nullptr: what dynamic_cast<T*> answers.
template <class T>
T* ComponentAs(Component* c) {
    const int index = c->_typeIndex;
    if (index < 0 || index >= ComponentTypes::TABLE_SIZE) return dynamic_cast<T*>(c);
    std::atomic<signed char>& known = ComponentTypes::Known<std::remove_cv_t<T>>[index];
    signed char answer = known.load(std::memory_order_relaxed);
    if (answer == 0) {
        answer = dynamic_cast<T*>(c) ? 1 : -1;
        known.store(answer, std::memory_order_relaxed);
    }
    if (answer < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<const T>(const_cast<Component*>(c));
}

}  // namespace Engine

#include "engine/scene/Entity.h"
