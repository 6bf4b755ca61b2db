#pragma once
// A switch of the full panel that docks the bar on one edge: on when its edge
// is the current one, and turning it on moves the bar there.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "libs/debugtool/ScreenMode.h"

namespace Velmor::DebugTool {

class Window;

class PlacingSwitcherToggle : public Engine::Component {
    WY_COMPONENT(PlacingSwitcherToggle)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

private:
    ScreenPlacing _placingType = ScreenPlacing::Up;
    Engine::Ref<Window> _window;
    Engine::Subscription _change;
    Engine::Subscription _windowChange;
};

}  // namespace Velmor::DebugTool
