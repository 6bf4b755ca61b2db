#pragma once
// The store's tile: the car skin's icon (a black silhouette while the skin is
// locked) and a selection frame. Tapping it lets its page select it and has
// the store refill the other pages. Its entity is named "Tile_" + the skin's
// id, so a script can click it.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/store/UISkinRepresent.h"

namespace Engine {
class Label;
class UIImage;
}  // namespace Engine

namespace Velmor::SkinSystem::UI {
class UIPage;
}

namespace Game {

class UISkinStorePage;

class UIPageSkinRepresent : public Velmor::SkinSystem::UI::UISkinRepresent {
    WY_COMPONENT(UIPageSkinRepresent)

public:
    void OnButtonClicked();
    void Select();
    void Deselect();
    bool IsSelected() const;
    /// Drawn as a locked skin: the black silhouette under the lock.
    bool LooksLocked() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Start() override;

protected:
    void SkinSet(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin) override;

private:
    void FindOwners();

    Engine::Ref<Engine::UIImage> _icon;
    Engine::Ref<Engine::Entity> _selection;  // the selection frame
    Engine::Ref<Engine::Entity> _lock;       // shown over a locked skin (optional)
    Engine::Ref<Engine::Label> _nameLabel;   // the skin's name (optional)
    Engine::Rgba _blockedColor{0, 0, 0, 1};
    Engine::Ref<Velmor::SkinSystem::UI::UIPage> _page;
    Engine::Ref<UISkinStorePage> _skinStore;
    Engine::Subscription _clickSub;
};

}  // namespace Game
