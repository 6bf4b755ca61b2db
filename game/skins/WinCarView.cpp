/*
 * Puts a won car's icon into the image and passes showing and hiding on to the UIView that Awake
 * looks up. Show does not touch the icon: what appears is whatever SetItem last put there.
 */
#include "game/skins/WinCarView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/skins/CarSkin.h"

namespace Game {

void WinCarView::Visit(Engine::SettingsVisitor& v) { v.Field("_icon", _icon); }

void WinCarView::Awake() { _view = GetComponent<Engine::UIView>(); }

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
    if (_view) _view->Show(false);
}

void WinCarView::Hide(bool isFast) {
    if (_view) _view->Hide(isFast);
}

}  // namespace Game
