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

namespace Engine {

class Entity;
class Transform;
class Scene;
class Container;
class SettingsVisitor;
class Collider;
struct Collision;

#define WY_COMPONENT(Name)                                              \
public:                                                                 \
    static constexpr std::string_view TYPE = #Name;                     \
    std::string_view TypeName() const override { return TYPE; }         \
                                                                        \
private:

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual std::string_view TypeName() const = 0;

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
};

}  // namespace Engine

#include "engine/scene/Entity.h"
