#pragma once
// Heal: restores the carrier's health at a steady rate for a few seconds,
// with a healing effect on the item. Sits on the car's up attachment point.
#include "engine/content/Template.h"
#include "game/items/CarItem.h"

namespace Game {

class Health;

class HealCarItem : public CarItem {
    WY_COMPONENT(HealCarItem)

public:
    static constexpr std::string_view ITEM_TYPE = "Heal";

    void Activate() override;
    std::string_view Type() const override { return ITEM_TYPE; }
    bool IsActivated() const override { return _isActivated; }
    float Duration() const override { return _duration; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    Engine::Routine Work();

    float _duration = 5;     // s
    float _healPerSec = 20;  // health/s
    Engine::TemplateRef _healEffect;
    Engine::Ref<Health> _health;
    bool _isActivated = false;
};

}  // namespace Game
