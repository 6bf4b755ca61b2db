/*
 * Turns drag movements on a handle into the window's mode switches, taking direction and
 * orientation from the MainView found among its parents.
 */
#include "libs/debugtool/DragHandler.h"

#include "engine/content/SettingsVisitor.h"
#include "libs/debugtool/MainView.h"
#include "libs/debugtool/Window.h"

#include <cmath>

namespace Velmor::DebugTool {

void DragHandler::Visit(Engine::SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_threshold", _threshold);
}

void DragHandler::Awake() {
    _view = GetEntity().GetComponentInParent<MainView>();
    _window = GetEntity().GetComponentInParent<Window>();
}

void DragHandler::HandleMove(Engine::Vec2 delta) {
    if (!_view || !_window) return;
    const float along = _view->Orientation() == OrientationMode::Hor ? delta.y : delta.x;
    // With a threshold of 0.3, a delta of {5, -2} on a Hor bar gives -2: mode down, or up when
    // reversed.
    if (std::abs(along) <= _threshold) return;
    // The bar slides out towards positive coordinates, or negative ones when reversed.
    const float outwards = _view->IsReversed() ? -along : along;
    if (outwards > 0) _window->SwitchModeUp();
    else _window->SwitchModeDown();
}

}  // namespace Velmor::DebugTool
