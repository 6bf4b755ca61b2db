#pragma once
// The full panel's close button: back to the bar mode the panel was opened from.
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Component.h"

namespace Velmor::DebugTool {

class Window;

class CloseFullScreenButton : public Engine::Component {
    WY_COMPONENT(CloseFullScreenButton)
public:
    void Awake() override;
    void OnClick();

private:
    Engine::Ref<Window> _window;
    Engine::Subscription _click;
};

}  // namespace Velmor::DebugTool
