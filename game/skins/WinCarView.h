#pragma once
// Shows the icon of a newly won car in its view (its UIView, on the same
// entity), whether that view keeps its entity alive while hidden or not.
#include "engine/scene/Component.h"

namespace Engine {
class UIImage;
class UIView;
}  // namespace Engine

namespace Velmor::SkinSystem {
class Skin;
}

namespace Game {

class WinCarView : public Engine::Component {
    WY_COMPONENT(WinCarView)

public:
    /// The image shows the item's icon; the item must be a car skin.
    void SetItem(const Velmor::SkinSystem::Skin& item);
    void Show();
    void Hide(bool isFast);

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    Engine::UIView* View();

    Engine::Ref<Engine::UIImage> _icon;
    Engine::Ref<Engine::UIView> _view;
};

}  // namespace Game
