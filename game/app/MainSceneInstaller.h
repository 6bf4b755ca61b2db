#pragma once
// The main scene's container configuration: binds the match services its
// tree brings (game controller, UI channel, level system and controller, kills
// handler, roster, progress, timer, ads, vibration, the skin system under
// "Garage", the skin preview, the currencies, the economy, the fillbox and the
// rewards) and the match's events objects through MatchServices, so that
// every component of the scene, and every level injected later, gets them.
#include "engine/scene/Component.h"
#include "game/app/MatchServices.h"

namespace Game {

class MainSceneInstaller : public Engine::Component {
    WY_COMPONENT(MainSceneInstaller)

public:
    static constexpr std::string_view GARAGE_ID = MatchServices::GARAGE_ID;

    void Install(Engine::Container& c) override;
};

}  // namespace Game
