#pragma once
// One page of the skin store: a tile per skin that its filter lets through,
// by car number (the garage's order), under `_content`. When it is first shown and whenever
// it is shown again it refills and marks the selected skin's tile. Selecting
// a tile previews its skin on the stand (black while locked) and, when the
// skin is owned, selects it in the catalogue.
#include "engine/content/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "libs/skinsystem/Filter.h"
#include "libs/skinsystem/Skin.h"

#include <memory>
#include <vector>

namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {
class SkinPreview;
class UIPageSkinRepresent;
}  // namespace Game

namespace Velmor::SkinSystem::UI {

class UIPage : public Engine::Component {
    WY_COMPONENT(UIPage)

public:
    const Filter& GetFilter() const { return _filter; }
    /// The tiles, in order (those being destroyed are gone from it).
    const std::vector<Engine::Ref<Game::UIPageSkinRepresent>>& Represents() const { return _represents; }
    Game::UIPageSkinRepresent* CurrentRepresent() const { return _currentRepresent.Get(); }
    /// The tiles whose skins are locked.
    std::vector<Game::UIPageSkinRepresent*> LockedRepresents() const;

    void ReFill();
    void SelectRepresent(Game::UIPageSkinRepresent& tile);
    void SelectSkinRepresent(const std::shared_ptr<Skin>& skin);

    void SetSkinSystem(SkinSystem* skins);
    void SetSkinPreviewer(Game::SkinPreview* preview);

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void ShowCurrent();

    Engine::TemplateRef _representTemplate;
    Filter _filter;
    Engine::Ref<Engine::Entity> _content;
    Engine::Ref<SkinSystem> _skinSystem;
    Engine::Ref<Game::SkinPreview> _skinPreviewer;
    Engine::Ref<Game::UIPageSkinRepresent> _currentRepresent;
    std::shared_ptr<Skin> _selectedSkin;
    std::vector<Engine::Ref<Game::UIPageSkinRepresent>> _represents;
    bool _started = false;
};

}  // namespace Velmor::SkinSystem::UI
