#pragma once
// The summary after the chests: the coins won on the screen and the car (or
// a money bag when no car came out).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SpriteSheet.h"

namespace Engine {
class Label;
class UIImage;
class UIView;
}  // namespace Engine

namespace Game {

class UIAfterChestsReward : public Engine::Component {
    WY_COMPONENT(UIAfterChestsReward)

public:
    /// `icon` may be empty: the money bag shows instead.
    void ShowView(int coins, const Engine::SpriteRef& icon);
    void Hide();
    bool IsShown() const;

    void Visit(Engine::SettingsVisitor& v) override;

private:
    Engine::UIView* View() const;

    Engine::Ref<Engine::UIImage> _itemIcon;
    Engine::Ref<Engine::Label> _moneyLabel;
    Engine::SpriteRef _moneyBagIcon;
    mutable Engine::Ref<Engine::UIView> _uiView;
};

}  // namespace Game
