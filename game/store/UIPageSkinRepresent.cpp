/*
 * Draws one skin as a store tile and passes a tap on to the tile's owners. SkinSet runs through
 * the base class's SetSkin and paints the icon, lock and name, while Select and Deselect only
 * switch the frame, whose active state is also what IsSelected reads. A tap goes to the page first
 * and then to the store. Widget references may be empty, so each use checks them.
 */
#include "game/store/UIPageSkinRepresent.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinLabel.h"
#include "game/store/UIPage.h"
#include "game/store/UISkinStorePage.h"

namespace Game {

void UIPageSkinRepresent::Visit(Engine::SettingsVisitor& v) {
    v.Field("_icon", _icon);
    v.Field("_selection", _selection);
    v.Field("_lock", _lock);
    v.Field("_nameLabel", _nameLabel);
    v.Field("_blockedColor", _blockedColor);
}

void UIPageSkinRepresent::Awake() {
    if (Engine::Entity* frame = _selection.Get()) frame->SetActive(false);
    if (auto* button = GetComponent<Engine::Button>())
        _clickSub = button->Clicked().Subscribe([this] { OnButtonClicked(); });
}

void UIPageSkinRepresent::Start() { FindOwners(); }

// Each search is repeated only while its reference is empty, so a tap can look again for owners
// that Start did not find.
void UIPageSkinRepresent::FindOwners() {
    if (!_page) _page = GetEntity().GetComponentInParent<Velmor::SkinSystem::UI::UIPage>();
    if (!_skinStore) _skinStore = GetEntity().GetComponentInParent<UISkinStorePage>();
}

void UIPageSkinRepresent::SkinSet(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin) {
    if (!skin) return;
    GetEntity().SetName("Tile_" + skin->Id());
    const bool locked = !skin->IsAvailable();
    if (Engine::UIImage* icon = _icon.Get()) {
        if (const auto* car = dynamic_cast<const CarSkin*>(skin.get())) icon->SetSprite(car->Icon());
        // White is set back explicitly: a tile painted with _blockedColor would otherwise stay
        // dark when its skin is set again after unlocking.
        icon->SetColor(locked ? _blockedColor : Engine::Rgba{1, 1, 1, 1});
    }
    if (Engine::Entity* lock = _lock.Get()) lock->SetActive(locked);
    if (Engine::Label* name = _nameLabel.Get()) name->SetText(SkinLabel(*skin));
}

// Reads the widgets, not the skin, so it tells what is drawn now; either sign is enough.
bool UIPageSkinRepresent::LooksLocked() const {
    const Engine::UIImage* icon = _icon.Get();
    const Engine::Entity* lock = _lock.Get();
    return (icon && icon->Color() == _blockedColor) || (lock && lock->ActiveSelf());
}

void UIPageSkinRepresent::OnButtonClicked() {
    FindOwners();
    Velmor::SkinSystem::UI::UIPage* page = _page.Get();
    if (!page) return LogWarning("Tile '" + GetEntity().Name() + "' is on no page");
    page->SelectRepresent(*this);
    if (UISkinStorePage* store = _skinStore.Get()) store->Refill(page);
}

void UIPageSkinRepresent::Select() {
    if (Engine::Entity* frame = _selection.Get()) frame->SetActive(true);
}

void UIPageSkinRepresent::Deselect() {
    if (Engine::Entity* frame = _selection.Get()) frame->SetActive(false);
}

bool UIPageSkinRepresent::IsSelected() const {
    const Engine::Entity* frame = _selection.Get();
    return frame && frame->ActiveSelf();
}

}  // namespace Game
