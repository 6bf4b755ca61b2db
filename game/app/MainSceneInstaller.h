#pragma once
// The main scene's container configuration: binds the scene's single
// instances (game controller, UI channel, level system and controller, kills
// handler, cars holder, the skin system under "Garage") found in its tree, so
// that every component of the scene, and every level injected later, gets them;
// and the match's events objects (MatchServices).
#include "engine/scene/Component.h"

namespace Game {

class MainSceneInstaller : public Engine::Component {
    WY_COMPONENT(MainSceneInstaller)

public:
    static constexpr const char* GARAGE_ID = "Garage";

    void Install(Engine::Container& c) override;
};

}  // namespace Game
