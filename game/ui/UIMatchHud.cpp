/*
 * Polls the player's car and writes its health to a bar, a tint and a number. Refresh does all the
 * widget writes, on enable and again on each update, while HealthFraction and HealthColor only
 * compute. Every widget and service reference is tested before use, so a HUD with some of them
 * unset still updates the rest.
 */
#include "game/ui/UIMatchHud.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/cars/Health.h"
#include "game/flow/GameController.h"

#include <cmath>

namespace Game {

void UIMatchHud::Visit(Engine::SettingsVisitor& v) {
    v.Field("_healthBar", _healthBar);
    v.Field("_healthFill", _healthFill);
    v.Field("_healthLabel", _healthLabel);
    v.Field("_pauseButton", _pauseButton);
}

void UIMatchHud::Inject(Engine::Container& c) {
    _carsHolder = c.Resolve<CarsHolder>();
    _gameController = c.Resolve<GameController>();
}

void UIMatchHud::OnEnable() { Refresh(); }

void UIMatchHud::Update() { Refresh(); }

float UIMatchHud::HealthFraction() const {
    Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    if (!player || player->IsDead()) return 0.0f;
    Health* health = player->GetHealth();
    return health ? Engine::Math::Clamp01(health->Normalized()) : 0.0f;
}

Engine::Rgba UIMatchHud::HealthColor(float h) {
    static constexpr Engine::Rgba HIGH{0.30f, 0.85f, 0.39f}, MIDDLE{1.0f, 0.69f, 0.0f}, LOW{1.0f, 0.29f, 0.23f};
    h = Engine::Math::Clamp01(h);
    // Both blends span 0.4 and meet the flat amber band without a jump: at 0.6 the factor would be
    // 0, which is MIDDLE, and 0.8 gives (0.8 - 0.6) / 0.4 = 0.5, halfway to HIGH. Below the band,
    // 0.2 gives 0.5, halfway from LOW to MIDDLE.
    if (h > 0.6f) return Engine::Lerp(MIDDLE, HIGH, (h - 0.6f) / 0.4f);
    if (h >= 0.4f) return MIDDLE;
    return Engine::Lerp(LOW, MIDDLE, h / 0.4f);
}

void UIMatchHud::SetLabel(Engine::Label* label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);  // a new text is laid out again
}

void UIMatchHud::Refresh() {
    const float fraction = HealthFraction();
    if (Engine::ProgressBar* bar = _healthBar.Get(); bar && bar->Value() != fraction) bar->SetValue(fraction);
    if (Engine::UIImage* fill = _healthFill.Get()) fill->SetColor(HealthColor(fraction));
    Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    Health* health = player && !player->IsDead() ? player->GetHealth() : nullptr;
    // Rounded up so that a living car with 0.2 health left reads 1, not 0; 57.3 reads 58.
    SetLabel(_healthLabel.Get(), health ? std::to_string(static_cast<int>(std::ceil(health->Current()))) : "0");
    // A HUD built without a game (a screens test, a demo) has no match to ask about.
    if (Engine::Button* pause = _pauseButton.Get(); pause && _gameController) pause->SetInteractable(_gameController->IsGameStarted());
}

}  // namespace Game
