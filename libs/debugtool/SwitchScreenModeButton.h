#pragma once
// The bar's handle: a tap slides the bar in or out; holding it longer than
// `_longTapThreshold` seconds of real time opens the full panel, and the
// release that ends a long press changes nothing more.
#include "engine/scene/Ref.h"
#include "engine/ui/UiInteractable.h"

namespace Velmor::DebugTool {

class Window;

class SwitchScreenModeButton : public Engine::UiInteractable {
    WY_COMPONENT(SwitchScreenModeButton)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Update() override;

protected:
    void OnPointerDown(const Engine::UiPointerEvent&) override;
    void OnPointerUp(const Engine::UiPointerEvent&) override;

private:
    float _longTapThreshold = 0.5f;  // s of real time
    Engine::Ref<Window> _window;
    bool _wasDown = false;
    bool _wasLongDown = false;
    double _downTimestamp = 0;  // s of real time
};

}  // namespace Velmor::DebugTool
