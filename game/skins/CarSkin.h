#pragma once
// A car skin: a skin of the "Garage" catalogue that brings a drivable car
// template, an icon and four stat levels (0..4). The roster derives the car's
// speed, steering, health and mass from the levels when it builds the car.
// It persists nothing beyond the owned flag.
#include "engine/content/Template.h"
#include "engine/ui/SpriteSheet.h"
#include "libs/skinsystem/Skin.h"

#include <string>

namespace Game {

// A car of the roster: its id, group, icon, look and the four stat levels. Its price is the
// store's, not its own: every car costs what content/economy/economy.json says.
class CarSkin final : public Velmor::SkinSystem::Skin {
    WY_ASSET(CarSkin)

public:
    static constexpr int MIN_HEALTH = 50;
    static constexpr int MAX_HEALTH = 150;
    static constexpr float MIN_SPEED = 60.0f;
    static constexpr float MAX_SPEED = 80.0f;
    static constexpr float MIN_CONTROL = 160.0f;
    static constexpr float MAX_CONTROL = 240.0f;
    static constexpr float MIN_MASS = 200.0f;
    static constexpr float MAX_MASS = 500.0f;
    static constexpr int SCALE = 4;

    CarSkin() = default;

    /// Drive acceleration, units/s².
    float SpeedValue() const { return Derive(MIN_SPEED, MAX_SPEED, _speedParam); }
    /// Turning rate, degrees/s.
    float ControlValue() const { return Derive(MIN_CONTROL, MAX_CONTROL, _controlParam); }
    /// Maximum health before the level's factor.
    float HealthValue() const { return Derive(float(MIN_HEALTH), float(MAX_HEALTH), _healthParam); }
    /// Body mass, kg.
    float MassValue() const { return Derive(MIN_MASS, MAX_MASS, _massParam); }

    float SpeedParam() const { return float(_speedParam); }
    float ControlParam() const { return float(_controlParam); }
    float HealthParam() const { return float(_healthParam); }
    float MassParam() const { return float(_massParam); }

    void SetParams(int speed, int control, int health, int mass) {
        _speedParam = speed;
        _controlParam = control;
        _healthParam = health;
        _massParam = mass;
    }

    /// The skin's icon (a cell of a sprite sheet).
    const Engine::SpriteRef& Icon() const { return _icon; }
    void SetIcon(Engine::SpriteRef sprite) { _icon = std::move(sprite); }
    /// The car template built for this skin.
    const Engine::TemplateRef& SkinObject() const { return _skinObject; }
    void SetSkinObject(Engine::TemplateRef tpl) { _skinObject = std::move(tpl); }

    std::shared_ptr<Velmor::SkinSystem::Skin> Clone() const override { return std::make_shared<CarSkin>(*this); }
    void Visit(Engine::SettingsVisitor& v) override;

protected:
    Velmor::SkinSystem::SkinState GetCurrentState() const override { return {}; }
    void SetCurrentState(const Velmor::SkinSystem::SkinState&) override {}

private:
    static float Derive(float min, float max, int param) {
        float t = float(param) / float(SCALE);
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return min + (max - min) * t;
    }

    Engine::SpriteRef _icon;          // a cell of the icon sheet
    Engine::TemplateRef _skinObject;  // the drivable car
    int _healthParam = 1;             // levels 0..4
    int _speedParam = 1;
    int _controlParam = 1;
    int _massParam = 1;
};

}  // namespace Game
