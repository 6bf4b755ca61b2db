#pragma once
// The menu's exit prompt: the back key on the menu asks "Quit the game?";
// YES quits through the device's quit request (as the system's own quit
// does), NO or the back key again closes it. Hidden at creation.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class QuitRequest;
class UIView;
}  // namespace Engine

namespace Game {

class UIExitPrompt : public Engine::Component {
    WY_COMPONENT(UIExitPrompt)

public:
    /// The back key out of a match: closes the prompt when it is open, opens it
    /// on the menu; false when it is neither (the key steps a screen back).
    bool OnBack();
    void Show();
    void Hide();
    void Quit();
    bool IsOpen() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    bool OnMenu() const;

    std::string _menuNode = "Menu";  // the navigation graph's node the prompt belongs to
    Engine::Ref<Engine::UIView> _view;
    Engine::QuitRequest* _quit = nullptr;
};

}  // namespace Game
