#pragma once
// The services every match shares. The events objects (cars, items, zombies
// and props, the camera) are plain objects the match owns: its container keeps
// them, components resolve them in Inject, and the trace listens to the same
// objects, so two scenes in one process never share a listener.
namespace Engine {
class Container;
}

namespace Game {

class MatchServices {
public:
    /// Binds a fresh set of the match's events objects in `c`.
    static void BindEvents(Engine::Container& c);
};

}  // namespace Game
