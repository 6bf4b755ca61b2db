#pragma once
// A platform service that takes part in the frame (physics, input, tweens,
// rendering, audio). Systems are called in the order they were added. A
// system that goes away before its scene leaves it first, so the scene never
// calls a dead system (whichever of the two is declared first).
#include <vector>

namespace Engine {

class Scene;
class Entity;
class Component;
class Container;

class SceneSystem {
public:
    SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    virtual ~SceneSystem();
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
    /// Installers of a tree coming to life bound services in `container`,
    /// before any component of that tree is injected or awake.
    virtual void Installed(Scene&, Container&) {}

private:
    friend class Scene;
    std::vector<Scene*> _scenes;  // the scenes this system was added to
};

}  // namespace Engine
