/*
 * Holds a widget in its row and remembers whether it also belongs on the bar. SetWidget stores the
 * widget and calls Show, which can be called again later to bring it back.
 */
#include "libs/debugtool/WidgetWrapper.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Toggle.h"
#include "libs/debugtool/Widget.h"

namespace Velmor::DebugTool {

void WidgetWrapper::Visit(Engine::SettingsVisitor& v) {
    v.Field("_parent", _parent);
    v.Field("_toggle", _toggle);
    v.Field("_isOnMain", _isOnMain);
}

void WidgetWrapper::Awake() {
    // The IsActive check keeps a repeated Awake from subscribing twice.
    if (_toggle && !_toggleChange.IsActive())
        _toggleChange = _toggle->ValueChanged().Subscribe([this](bool on) { OnToggleClick(on); });
}

void WidgetWrapper::SetWidget(Widget& widget) {
    _widget = &widget;
    Show();
}

void WidgetWrapper::Show() {
    Widget* widget = _widget.Get();
    if (!widget) return;
    Engine::Entity* slot = _parent ? _parent.Get() : &GetEntity();
    if (widget->GetEntity().Parent() != slot) widget->GetEntity().SetParent(slot, false);
    Engine::Transform& t = widget->GetTransform();
    // Position and scale are reset even if the parent is unchanged, as they may have been altered
    // elsewhere.
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
}

void WidgetWrapper::NameAfterWidget() {
    if (!_widget) return;
    GetEntity().SetName("DT Row " + _widget->Description());
    if (_toggle) _toggle->GetEntity().SetName("DT OnBar " + _widget->Description());
}

void WidgetWrapper::SetIsOnMain(bool value) {
    _isOnMain = value;
    // Set without notifying, so _isOnMain is written directly above.
    if (_toggle) _toggle->SetIsOnWithoutNotify(value);
}

}  // namespace Velmor::DebugTool
