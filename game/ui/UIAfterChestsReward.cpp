/*
 * Fills in the coin count and the reward picture, then shows or hides the UIView on the same
 * entity, which is looked up on first use and cached.
 */
#include "game/ui/UIAfterChestsReward.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"

#include <string>

namespace Game {

void UIAfterChestsReward::Visit(Engine::SettingsVisitor& v) {
    v.Field("_itemIcon", _itemIcon);
    v.Field("_moneyLabel", _moneyLabel);
    v.Field("_moneyBagIcon", _moneyBagIcon);
}

Engine::UIView* UIAfterChestsReward::View() const {
    if (!_uiView) _uiView = GetComponent<Engine::UIView>();
    return _uiView.Get();
}

bool UIAfterChestsReward::IsShown() const {
    const Engine::UIView* view = View();
    return view && view->IsShownOrShowing();
}

void UIAfterChestsReward::ShowView(int coins, const Engine::SpriteRef& icon) {
    // An empty icon falls back to the money bag, so a picture from an earlier showing is not left
    // behind.
    if (Engine::UIImage* image = _itemIcon.Get()) image->SetSprite(icon ? icon : _moneyBagIcon);
    if (Engine::Label* label = _moneyLabel.Get()) label->SetText(std::to_string(coins));
    if (Engine::UIView* view = View()) view->Show(false);
}

void UIAfterChestsReward::Hide() {
    if (Engine::UIView* view = View()) view->Hide(false);
}

}  // namespace Game
