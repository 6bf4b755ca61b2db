#include "game/ui/UIMatchHud.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "game/cars/Car.h"
#include "game/cars/CarsHolder.h"
#include "game/cars/Health.h"
#include "game/score/KillsHandler.h"

#include <cmath>

namespace Game {

void UIMatchHud::Visit(Engine::SettingsVisitor& v) {
    v.Field("_healthBar", _healthBar);
    v.Field("_healthLabel", _healthLabel);
    v.Field("_killsLabel", _killsLabel);
    v.Field("_assistsLabel", _assistsLabel);
}

void UIMatchHud::Inject(Engine::Container& c) {
    _carsHolder = c.Resolve<CarsHolder>();
    _killsHandler = c.Resolve<KillsHandler>();
}

void UIMatchHud::OnEnable() { Refresh(); }

void UIMatchHud::Update() { Refresh(); }

float UIMatchHud::HealthFraction() const {
    Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    if (!player || player->IsDead()) return 0.0f;
    Health* health = player->GetHealth();
    return health ? Engine::Math::Clamp01(health->Normalized()) : 0.0f;
}

void UIMatchHud::SetLabel(Engine::Label* label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);  // a new text is laid out again
}

void UIMatchHud::Refresh() {
    const float fraction = HealthFraction();
    if (Engine::ProgressBar* bar = _healthBar.Get(); bar && bar->Value() != fraction) bar->SetValue(fraction);
    Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    Health* health = player && !player->IsDead() ? player->GetHealth() : nullptr;
    SetLabel(_healthLabel.Get(), health ? std::to_string(static_cast<int>(std::ceil(health->Current()))) : "0");
    SetLabel(_killsLabel.Get(), std::to_string(_killsHandler ? _killsHandler->KillsAmount : 0));
    SetLabel(_assistsLabel.Get(), std::to_string(_killsHandler ? _killsHandler->AssistAmount : 0));
}

}  // namespace Game
