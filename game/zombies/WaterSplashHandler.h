#pragma once
// Water: whatever falls in splashes (a copy of _splashTemplate where it
// entered, removed 3 s later).
#include "engine/content/Template.h"
#include "game/zombies/Hazard.h"

namespace Game {

class WaterSplashHandler : public Hazard {
    WY_COMPONENT(WaterSplashHandler)
public:
    static constexpr float SPLASH_LIFE = 3;  // s

    void Visit(Engine::SettingsVisitor& v) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine RemoveLater(Engine::Ref<Engine::Entity> splash);

    Engine::TemplateRef _splashTemplate;
};

}  // namespace Game
