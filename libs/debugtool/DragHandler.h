#pragma once
// On a bar's handle: a drag towards the bar's edge slides it out, a drag
// away from the edge slides it back in. Movements of at most `_threshold`
// px per drag event are ignored.
#include "engine/scene/Ref.h"
#include "engine/ui/UiInteractable.h"

namespace Velmor::DebugTool {

class MainView;
class Window;

class DragHandler : public Engine::UiInteractable {
    WY_COMPONENT(DragHandler)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

    bool HandlesDrag() const override { return true; }
    void OnDrag(const Engine::UiPointerEvent& e) override { HandleMove(e.delta); }
    /// One drag movement (dx, dy) in px, screen y down.
    void HandleMove(Engine::Vec2 delta);

private:
    float _threshold = 0.3f;  // px per drag event
    Engine::Ref<MainView> _view;
    Engine::Ref<Window> _window;
};

}  // namespace Velmor::DebugTool
