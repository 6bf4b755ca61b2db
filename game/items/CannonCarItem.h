#pragma once
// Cannon: fires a salvo of homing rockets, one every launch delay, from one
// muzzle or from several in turn. Sits on the up attachment point.
#include "engine/content/Template.h"
#include "game/items/CarItem.h"

#include <vector>

namespace Game {

class CarCollision;
class LevelController;

class CannonCarItem : public CarItem {
    WY_COMPONENT(CannonCarItem)

public:
    static constexpr std::string_view ITEM_TYPE = "Cannon";
    static constexpr float LAUNCH_HEIGHT = 0.7f;  // world height every rocket starts at

    void Activate() override;
    std::string_view Type() const override { return ITEM_TYPE; }
    bool IsActivated() const override { return _isActivated; }
    float Duration() const override { return _launchDelay * static_cast<float>(_ammoAmount); }
    int LaunchedCount() const { return _launched; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    Engine::Routine Salvo();
    void Launch(int index);

    float _launchDelay = 1;  // s between rockets
    int _ammoAmount = 4;     // rockets per activation
    Engine::TemplateRef _cannonAmmo;
    bool _useMultipleLaunchPoints = false;
    Engine::Ref<Engine::Entity> _launchPoint;
    std::vector<Engine::Ref<Engine::Entity>> _launchPoints;
    Engine::TemplateRef _launchParticles;

    Engine::Ref<LevelController> _levelController;
    Engine::Ref<CarCollision> _collision;
    bool _isActivated = false;
    int _launched = 0;
};

}  // namespace Game
