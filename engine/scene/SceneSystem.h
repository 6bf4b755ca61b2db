#pragma once
// A platform service that takes part in the frame (physics, input, tweens,
// rendering, audio). Systems are called in the order they were added.
namespace Engine {

class Scene;
class Entity;
class Component;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Before anything else in the frame (input).
    virtual void BeginFrame(Scene&) {}
    /// Once per fixed step, after every component's FixedUpdate (the physics step and its callbacks).
    virtual void FixedStep(Scene&) {}
    /// After Update and the routines (tweens).
    virtual void AfterUpdate(Scene&) {}
    /// After LateUpdate (cameras, audio listener, rendering).
    virtual void AfterLateUpdate(Scene&) {}
    /// A component is about to be destroyed (its OnDestroy already ran).
    virtual void OnComponentDestroyed(Component&) {}
    /// End of frame, after destruction.
    virtual void EndFrame(Scene&) {}
};

}  // namespace Engine
