/*
 * Makes a row for a widget handed to AddWidget and keeps the row's wrapper, which
 * GetActiveOnMainWidgets later filters for the bar. Showing and hiding act on the entity's first
 * child, found in Awake, by scaling it between zero and full size. ShowFull switches the child on
 * before it animates, while the other direction switches it off after the last step. One routine
 * handle is shared by both directions, so a new animation replaces the running one.
 */
#include "libs/debugtool/FullView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "libs/debugtool/Widget.h"
#include "libs/debugtool/WidgetWrapper.h"

#include <algorithm>

namespace Velmor::DebugTool {

void SubView::Visit(Engine::SettingsVisitor& v) {
    v.Field("Panel", Panel);
    v.Field("Button", Button);
}

void FullView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_wrapperTemplate", _wrapperTemplate);
    v.Field("_content", _content);
    v.Field("_panels", _panels);
    v.Field("_animationDuration", _animationDuration, Engine::FieldDomain::AtLeast(0));
}

// The first tab becomes the current one unless a panel name was already chosen.
void FullView::Awake() {
    if (GetEntity().ChildCount() > 0) _child = GetEntity().Child(0);
    if (_current.empty() && !_panels.empty() && _panels.front().Panel) _current = _panels.front().Panel->Name();
}

void FullView::OnEnable() {
    if (!_current.empty()) SwitchPanel(_current);
}

void FullView::AddWidget(Widget& widget, bool isOnMain) {
    auto tpl = _wrapperTemplate.Get();
    if (!tpl) {
        Err("No row template to put the widget '" + widget.Description() + "' in");
        return;
    }
    // Without a content entity, rows go directly under this entity.
    Engine::Entity* parent = _content ? _content.Get() : &GetEntity();
    Engine::Entity* row = GetScene().Instantiate(*tpl, parent);
    WidgetWrapper* wrapper = row ? row->GetComponent<WidgetWrapper>() : nullptr;
    if (!wrapper) {
        Err("The row template '" + _wrapperTemplate.Path() + "' has no WidgetWrapper");
        return;
    }
    wrapper->SetWidget(widget);
    wrapper->SetIsOnMain(isOnMain);
    _widgetWrappers.emplace_back(wrapper);
}

std::vector<Widget*> FullView::GetActiveOnMainWidgets() const {
    std::vector<Widget*> out;
    // Rows whose wrapper or widget no longer exists are skipped, so callers get no null pointers.
    for (const auto& w : _widgetWrappers)
        if (w && w->IsOnMain() && w->GetWidget()) out.push_back(w->GetWidget());
    return out;
}

void FullView::SwitchPanel(const std::string& panelName) {
    for (SubView& tab : _panels) {
        // The open tab's button is made non-interactable, and a name that matches no panel closes
        // all of them.
        const bool current = tab.Panel && tab.Panel->Name() == panelName;
        if (tab.Panel) tab.Panel->SetActive(current);
        if (tab.Button) tab.Button->SetInteractable(!current);
    }
    _current = panelName;
}

bool FullView::IsShown() const { return _child && _child->ActiveSelf(); }

void FullView::ShowFull() {
    if (_child) _child->SetActive(true);
    for (const auto& w : _widgetWrappers)
        if (w) w->Show();
    if (!_current.empty()) SwitchPanel(_current);
    Animate({1, 1}, false);
}

void FullView::ShowMinimal() { Animate({0, 0}, true); }
void FullView::Hide() { Animate({0, 0}, true); }

void FullView::Animate(Engine::Vec2 to, bool deactivateAtEnd) {
    // Stopped first, since two running routines would both write the same scale.
    StopRoutine(_animationRoutine);
    if (!_child) return;
    if (!IsActiveAndEnabled()) {  // no frames to animate in: land at once
        _child->GetTransform().SetLocalScale({to.x, to.y, 1});
        if (deactivateAtEnd) _child->SetActive(false);
        return;
    }
    _animationRoutine = StartRoutine(Animation(to, deactivateAtEnd));
}

// Starts from the scale the child has now, so hiding halfway through opening shrinks from there
// without a jump. From 0 to 1 over 0.1 s, 0.05 s in gives k = 0.5 and scale 0.5.
Engine::Routine FullView::Animation(Engine::Vec2 to, bool deactivateAtEnd) {
    Engine::Transform& t = _child->GetTransform();
    const Engine::Vec3 from = t.LocalScale();
    float elapsed = 0;
    while (elapsed < _animationDuration) {
        const float k = _animationDuration > 0 ? elapsed / _animationDuration : 1.0f;
        t.SetLocalScale({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 1});
        co_await Engine::NextFrame{};
        elapsed += GetTime().UnscaledDeltaTime();
    }
    // The loop ends without writing k = 1, so the exact end scale is set here; a zero duration
    // comes straight to this line.
    t.SetLocalScale({to.x, to.y, 1});
    if (deactivateAtEnd && _child) _child->SetActive(false);
}

}  // namespace Velmor::DebugTool
