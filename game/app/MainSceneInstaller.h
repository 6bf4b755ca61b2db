#pragma once
// The main scene's container configuration: binds the scene's single
// instances (game controller, UI channel, level system and controller, kills
// handler, cars holder, the skin system under "Garage") found in its tree, so
// that every component of the scene, and every level injected later, gets them.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Game {

class MainSceneInstaller : public Engine::Component {
    WY_COMPONENT(MainSceneInstaller)

public:
    static constexpr const char* GARAGE_ID = "Garage";

    void Install(Engine::Container& c) override;

    /// After the bindings, before any component of the scene is injected or awake
    /// (the trace hooks the services here, in time for their first events).
    static inline Engine::Event<Engine::Container&> Installed;
};

}  // namespace Game
