/*
 * Fills a page with one tile per skin that passes its filter, and marks the chosen one. Every
 * showing or tap goes through ReFill, which destroys the old tiles and builds new ones, then
 * SelectSkinRepresent, which finds the chosen skin's new tile and updates the preview. Tile
 * pointers therefore do not outlast a refill; the skin is what carries the choice across it.
 */
#include "game/store/UIPage.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinPreview.h"
#include "game/store/UIPageSkinRepresent.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>

namespace Velmor::SkinSystem::UI {

void UIPage::Visit(Engine::SettingsVisitor& v) {
    v.Field("_representTemplate", _representTemplate);
    v.Field("_filter", _filter);
    v.Field("_content", _content);
}

void UIPage::Inject(Engine::Container& c) {
    // A system or previewer set beforehand through the setters is kept.
    if (!_skinSystem) _skinSystem = c.Resolve<SkinSystem>("Garage");
    if (!_skinPreviewer) _skinPreviewer = c.Resolve<Game::SkinPreview>();
}

void UIPage::SetSkinSystem(SkinSystem* skins) { _skinSystem = skins; }
void UIPage::SetSkinPreviewer(Game::SkinPreview* preview) { _skinPreviewer = preview; }

// Tiles already placed under the content are recorded here, so the first ReFill clears them along
// with the rest.
void UIPage::Awake() {
    if (Engine::Entity* content = _content.Get())
        for (Engine::Entity* child : content->Children())
            if (auto* tile = child->GetComponent<Game::UIPageSkinRepresent>()) _represents.emplace_back(tile);
}

void UIPage::Start() {
    _started = true;
    ShowCurrent();
}

void UIPage::OnEnable() {
    // An enable that comes before Start does nothing, as Start does the first fill itself; later
    // ones refill, picking up changes made while the page was hidden.
    if (_started) ShowCurrent();
}

void UIPage::ShowCurrent() {
    if (!_skinSystem) return;
    ReFill();
    SelectSkinRepresent(_skinSystem->CurrentShared());
}

std::vector<Game::UIPageSkinRepresent*> UIPage::LockedRepresents() const {
    std::vector<Game::UIPageSkinRepresent*> locked;
    for (const auto& ref : _represents)
        if (Game::UIPageSkinRepresent* tile = ref.Get(); tile && tile->GetSkin() && !tile->GetSkin()->IsAvailable())
            locked.push_back(tile);
    return locked;
}

void UIPage::ReFill() {
    SkinSystem* skins = _skinSystem.Get();
    Engine::Entity* content = _content.Get();
    if (!skins || !content) return;
    for (const auto& ref : _represents)
        if (Game::UIPageSkinRepresent* tile = ref.Get()) GetScene().Destroy(tile->GetEntity());
    _represents.clear();
    _currentRepresent.Reset();
    auto tpl = _representTemplate.Get();
    if (!tpl) return LogError("No tile template: the page stays empty");
    // By car number, the order the garage's arrows step through too.
    auto shown = skins->GetSkins(_filter);
    // The stable sort leaves skins with equal numbers in the order GetSkins returned them.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->NumId() < b->NumId(); });
    for (const auto& skin : shown) {
        Engine::Entity* made = GetScene().Instantiate(*tpl, content);
        auto* tile = made ? made->GetComponent<Game::UIPageSkinRepresent>() : nullptr;
        if (!tile) {
            LogError("The tile template has no UIPageSkinRepresent");
            if (made) GetScene().Destroy(*made);
            return;
        }
        tile->SetSkin(skin);
        _represents.emplace_back(tile);
    }
}

void UIPage::SelectRepresent(Game::UIPageSkinRepresent& tile) {
    // The skin is taken from the tile first, because ReFill below destroys that tile; `tile` must
    // not be used after it.
    _selectedSkin = tile.GetSkin();
    // A locked skin is still marked and previewed below, but the skin system keeps its current
    // selection.
    if (_selectedSkin && _selectedSkin->IsAvailable()) {
        _currentRepresent = &tile;
        if (SkinSystem* skins = _skinSystem.Get()) skins->SelectSkin(_selectedSkin);
    }
    ReFill();
    SelectSkinRepresent(_selectedSkin);
}

// Matches by id among the tiles now on the page. A null skin, or one the filter leaves out,
// changes neither the marking nor the preview.
void UIPage::SelectSkinRepresent(const std::shared_ptr<Skin>& skin) {
    if (!skin) return;
    Game::UIPageSkinRepresent* found = nullptr;
    for (const auto& ref : _represents)
        if (Game::UIPageSkinRepresent* tile = ref.Get(); tile && tile->GetSkin() && tile->GetSkin()->Id() == skin->Id()) {
            found = tile;
            break;
        }
    if (!found) return;
    found->Select();
    if (const auto* car = dynamic_cast<const Game::CarSkin*>(skin.get()); car && _skinPreviewer) _skinPreviewer->ChangeSkin(*car);
    _currentRepresent = found;
}

}  // namespace Velmor::SkinSystem::UI
