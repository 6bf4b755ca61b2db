#include "game/ui/UIMenuView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelSystem.h"

namespace Game {

void UIMenuView::Visit(Engine::SettingsVisitor& v) { v.Field("_levelLabel", _levelLabel); }

void UIMenuView::Inject(Engine::Container& c) { _levelSystem = c.Resolve<LevelSystem>(); }

std::string UIMenuView::LevelText() const {
    return "Level " + (_levelSystem ? _levelSystem->LevelNumPretty() : std::string("1"));
}

void UIMenuView::Refresh() {
    if (Engine::Label* label = _levelLabel.Get()) label->SetText(LevelText());
}

void UIMenuView::OnEnable() {
    if (LevelSystem* levels = _levelSystem.Get()) _levelSub = levels->LevelNumChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void UIMenuView::OnDisable() { _levelSub = {}; }

}  // namespace Game
