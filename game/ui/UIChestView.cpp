/*
 * Picks between two faces of the chest offer by the key balance and hands over to the chests
 * screen. ShowView reads the balance through CheckKeys before it shows the panel, and OpenChests
 * hides the panel before it calls OpenView on the chests screen. The key currency, the view and
 * the chests screen are looked up on first need and kept, so ShowView also works before Start,
 * once Inject has run.
 */
#include "game/ui/UIChestView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIView.h"
#include "game/ui/UIChestsView.h"
#include "libs/currency/CurrencyManager.h"

namespace Game {

void UIChestView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_raysImage", _raysImage);
    v.Field("_openBoxButton", _openBoxButton);
    v.Field("_continueButton", _continueButton);
}

void UIChestView::Inject(Engine::Container& c) { _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>(); }

void UIChestView::Start() {
    if (!_keyCurrency && _currencyManager) _keyCurrency = _currencyManager->GetCurrency(KEYS_CURRENCY_ID);
}

Engine::UIView* UIChestView::View() {
    if (!_uiView) _uiView = GetComponent<Engine::UIView>();
    return _uiView.Get();
}

UIChestsView* UIChestView::Chests() {
    if (!_chestsView) _chestsView = GetScene().FindComponent<UIChestsView>(true);
    return _chestsView.Get();
}

void UIChestView::ShowView(bool toggle) {
    Engine::UIView* view = View();
    if (!toggle) {
        if (view) view->Hide(true);
        return;
    }
    CheckKeys();
    if (view) view->Show(false);
}

void UIChestView::CheckKeys() {
    if (!_keyCurrency && _currencyManager) _keyCurrency = _currencyManager->GetCurrency(KEYS_CURRENCY_ID);
    // A missing key currency counts as too few keys, so the continue button is the fallback: 2
    // keys give continue, 3 give the open button and the rays.
    const bool enough = _keyCurrency && _keyCurrency->Amount() >= KEYS_REQUIRED;
    if (Engine::Entity* e = _openBoxButton.Get()) e->SetActive(enough);
    if (Engine::Entity* e = _raysImage.Get()) e->SetActive(enough);
    if (Engine::Entity* e = _continueButton.Get()) e->SetActive(!enough);
}

void UIChestView::OpenChests() {
    if (Engine::UIView* view = View()) view->Hide(false);
    if (UIChestsView* chests = Chests()) chests->OpenView();
    else LogError("No chests screen in the scene: the chests cannot open");
}

}  // namespace Game
