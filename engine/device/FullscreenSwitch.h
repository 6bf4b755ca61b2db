#pragma once
// The desktop's fullscreen, as the settings and the keys (F11, Alt+Enter) see
// it: the app hands it the way to apply a change (the window; nothing
// headless) and hears every change to keep it.
#include "engine/events/Event.h"

#include <functional>

namespace Engine {

class FullscreenSwitch {
public:
    /// `apply` turns the window's fullscreen on or off and says whether it took.
    void SetApply(std::function<bool(bool)> apply) { _apply = std::move(apply); }
    bool IsOn() const { return _on; }
    /// The state as found at start (nothing applied, nobody told).
    void Reset(bool on) { _on = on; }
    void Set(bool on) {
        if (on == _on) return;
        if (_apply && !_apply(on)) return;
        _on = on;
        _changed.Invoke(on);
    }
    void Toggle() { Set(!_on); }
    Event<bool>& Changed() { return _changed; }

private:
    bool _on = false;
    std::function<bool(bool)> _apply;
    Event<bool> _changed;
};

}  // namespace Engine
