#pragma once
// The chest offer inside the level-completed screen: with three keys its
// open button (and the rays behind the chest) lead to the chests screen;
// with fewer, only its continue button shows.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Entity;
class UIView;
}  // namespace Engine
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}  // namespace Velmor::Currency

namespace Game {

class UIChestsView;

class UIChestView : public Engine::Component {
    WY_COMPONENT(UIChestView)

public:
    static constexpr const char* KEYS_CURRENCY_ID = "Keys";
    static constexpr int KEYS_REQUIRED = 3;

    /// false: hidden at once; true: the buttons for the keys held, then shown.
    void ShowView(bool toggle);
    /// The open button: this panel goes, the chests screen comes.
    void OpenChests();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;

private:
    void CheckKeys();
    Engine::UIView* View();
    UIChestsView* Chests();

    Engine::Ref<Engine::Entity> _raysImage;
    Engine::Ref<Engine::Entity> _openBoxButton;
    Engine::Ref<Engine::Entity> _continueButton;  // may be none
    Engine::Ref<UIChestsView> _chestsView;        // found in the scene when not set
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Velmor::Currency::Currency* _keyCurrency = nullptr;
    Engine::Ref<Engine::UIView> _uiView;
};

}  // namespace Game
