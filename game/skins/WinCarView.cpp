#include "game/skins/WinCarView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/skins/CarSkin.h"

namespace Game {

void WinCarView::Visit(Engine::SettingsVisitor& v) { v.Field("_icon", _icon); }

void WinCarView::Awake() { _view = GetComponent<Engine::UIView>(); }

Engine::UIView* WinCarView::View() {
    // A view hidden the default way has its entity inactive: this component may
    // not have woken yet, and is asked to show it all the same.
    if (!_view) _view = GetEntity().GetComponent<Engine::UIView>();
    return _view.Get();
}

void WinCarView::SetItem(const Velmor::SkinSystem::Skin& item) {
    auto* car = dynamic_cast<const CarSkin*>(&item);
    // A skin of another type leaves the previous icon in place.
    if (!car) {
        LogError("Skin '" + item.Id() + "' is not a car skin: it has no icon to show");
        return;
    }
    if (_icon) _icon->SetSprite(car->Icon());
}

void WinCarView::Show() {
    if (Engine::UIView* view = View()) view->Show(false);
}

void WinCarView::Hide(bool isFast) {
    if (Engine::UIView* view = View()) view->Hide(isFast);
}

}  // namespace Game
