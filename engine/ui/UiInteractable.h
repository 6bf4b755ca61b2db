#pragma once
// Base of the widgets that take the pointer (buttons, toggles, sliders,
// dropdowns, scroll views, and any game component that wants clicks). The UI
// system routes a press to the top-most element under the pointer and to the
// nearest of these at or above it; a drag moves to the nearest one that
// handles drags.
#include "engine/scene/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiPointerEvent.h"

namespace Engine {

class UiInteractable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    /// Interactable, enabled, active, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    /// The colour its graphic is multiplied with (normal, pressed, disabled).
    Rgba StateTint() const;

    virtual bool HandlesDrag() const { return false; }

    // Called by the UI system.
    void PointerDown(const UiPointerEvent& e);
    void PointerUp(const UiPointerEvent& e, bool click);
    void PointerCancel();
    virtual void OnDragBegin(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnDragEnd(const UiPointerEvent&) {}

    void OnDisable() override { _pressed = false; }

protected:
    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    virtual void OnPointerClick(const UiPointerEvent&) {}
    void VisitInteractable(SettingsVisitor& v);

    bool _interactable = true;
    Rgba _pressedTint{0.8f, 0.8f, 0.8f, 1};
    Rgba _disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

private:
    bool _pressed = false;
};

}  // namespace Engine
