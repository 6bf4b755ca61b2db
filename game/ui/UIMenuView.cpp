/*
 * Writes the level text and toggles the garage button from the level system's state. It listens
 * only while enabled, between OnEnable and OnDisable.
 */
#include "game/ui/UIMenuView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelSystem.h"

namespace Game {

void UIMenuView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_levelLabel", _levelLabel);
    v.Field("_garageButton", _garageButton);
}

void UIMenuView::Inject(Engine::Container& c) { _levelSystem = c.Resolve<LevelSystem>(); }

std::string UIMenuView::LevelText() const {
    return "Level " + (_levelSystem ? _levelSystem->LevelNumPretty() : std::string("1"));
}

void UIMenuView::Refresh() {
    if (Engine::Label* label = _levelLabel.Get()) label->SetText(LevelText());
    if (Engine::Entity* garage = _garageButton.Get()) garage->SetActive(_levelSystem && _levelSystem->LevelNum() > 0);
}

bool UIMenuView::IsGarageShown() const {
    const Engine::Entity* garage = _garageButton.Get();
    return garage && garage->ActiveSelf();
}

// The refresh on enabling catches up with level changes that went unheard while the menu was
// disabled.
void UIMenuView::OnEnable() {
    if (LevelSystem* levels = _levelSystem.Get()) _levelSub = levels->LevelNumChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

// Assigning an empty subscription drops the old one, so a hidden menu is not refreshed.
void UIMenuView::OnDisable() { _levelSub = {}; }

}  // namespace Game
