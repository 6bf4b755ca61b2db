#pragma once
// Turns a click on any element into the list of actions set in the content
// (_action: operations of components, named UI events).
#include "engine/ui/UiAction.h"
#include "engine/ui/UiInteractable.h"

#include <vector>

namespace Game {

class UIClickable : public Engine::UiInteractable {
    WY_COMPONENT(UIClickable)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    /// Runs every action, as a click does.
    void Click();

protected:
    void OnPointerClick(const Engine::UiPointerEvent&) override { Click(); }

private:
    std::vector<Engine::UiAction> _action;
};

}  // namespace Game
