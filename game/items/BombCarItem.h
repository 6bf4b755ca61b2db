#pragma once
// Bomb item: plants proximity bombs on the ground under the car, one every
// launch delay (one at once with the defaults). Sits on the up attachment point.
#include "engine/content/Template.h"
#include "game/items/CarItem.h"

namespace Engine {
class PhysicsWorld;
}

namespace Game {

class LevelController;

class BombCarItem : public CarItem {
    WY_COMPONENT(BombCarItem)

public:
    static constexpr std::string_view ITEM_TYPE = "Bomb";
    static constexpr float GROUND_RAY = 10.0f;  // units looked down for the ground

    void Activate() override;
    std::string_view Type() const override { return ITEM_TYPE; }
    bool IsActivated() const override { return _isActivated; }
    float Duration() const override { return 0; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;

private:
    Engine::Routine Planting();
    void Plant();

    float _launchDelay = 0;  // s after each bomb
    int _ammoAmount = 1;     // bombs per activation
    Engine::TemplateRef _bomb;

    Engine::Ref<LevelController> _levelController;
    Engine::Container* _diContainer = nullptr;
    Engine::Ref<Engine::PhysicsWorld> _physics;
    bool _isActivated = false;
};

}  // namespace Game
