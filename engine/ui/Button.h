#pragma once
// A clickable control: raises Clicked and runs its content actions.
#include "engine/events/Event.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiInteractable.h"

#include <vector>

namespace Engine {

class Button : public UiInteractable {
    WY_COMPONENT(Button)
public:
    void Visit(SettingsVisitor& v) override;
    /// Clicks it as the pointer would; false (and nothing happens) when it is not interactable.
    bool Click();
    Event<>& Clicked() { return _clicked; }
    std::vector<UiAction>& OnClickActions() { return _onClick; }

protected:
    void OnPointerClick(const UiPointerEvent&) override { Click(); }

private:
    std::vector<UiAction> _onClick;
    Event<> _clicked;
};

}  // namespace Engine
