#pragma once
// The player's health on the match HUD: the bar, tinted by how much is left,
// and its number. It follows whichever car is the player's, and shows an
// empty bar while there is none (before the spawn, after death). EXIT takes
// a tap only while the match runs (not while a second chance's car waits for
// its start). The HUD's other widgets (kills, level, progress, coins, the
// box) are their own.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Button;
class UIImage;
class Label;
class ProgressBar;
}  // namespace Engine

namespace Game {

class CarsHolder;
class GameController;

class UIMatchHud : public Engine::Component {
    WY_COMPONENT(UIMatchHud)

public:
    /// The player's health, 0..1 (0 without a living player's car).
    float HealthFraction() const;
    /// The bar's colour for a health fraction: green when high, amber in the
    /// middle (0.4..0.6), red when low, blended in between.
    static Engine::Rgba HealthColor(float fraction);
    void Refresh();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void Update() override;

private:
    void SetLabel(Engine::Label* label, const std::string& text);

    Engine::Ref<Engine::ProgressBar> _healthBar;
    Engine::Ref<Engine::UIImage> _healthFill;  // tinted by HealthColor
    Engine::Ref<Engine::Label> _healthLabel;
    Engine::Ref<Engine::Button> _pauseButton;  // takes a tap only while a match runs
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<GameController> _gameController;
};

}  // namespace Game
