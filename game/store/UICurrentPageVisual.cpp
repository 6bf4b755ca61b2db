/*
 * Keeps a marker and the tab captions in step with the store's open page. Tab clicks only ask the
 * store to open a page; the marker and tints follow from its PageOpened event, so pages opened by
 * other means are shown the same way. MoveTo records the two ends and the start time of a glide,
 * and Update carries it out until `_moveStarted` goes back to -1.
 */
#include "game/store/UICurrentPageVisual.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/store/UISkinStorePage.h"

#include <algorithm>

namespace Game {

void UICurrentPageVisual::Visit(Engine::SettingsVisitor& v) {
    v.Field("_pages", _pages);
    v.Field("_target", _target);
    v.Field("_switchingDuration", _switchingDuration);
    v.Field("_tabs", _tabs);
    v.Field("_tabOnColor", _tabOnColor);
    v.Field("_tabOffColor", _tabOffColor);
}

void UICurrentPageVisual::Awake() {
    _skinStorePage = GetEntity().GetComponentInParent<UISkinStorePage>();
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (Engine::Button* tab = _tabs[i].Get())
            _tabSubs.push_back(tab->Clicked().Subscribe([this, i] {
                if (UISkinStorePage* store = _skinStorePage.Get()) store->OpenPage(static_cast<int>(i));
            }));
}

void UICurrentPageVisual::TintTabs(int page) {
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (Engine::Button* tab = _tabs[i].Get())
            if (auto* caption = tab->GetEntity().GetComponentInChildren<Engine::Label>(true))
                caption->SetColor(static_cast<int>(i) == page ? _tabOnColor : _tabOffColor);
}

Engine::Vec2 UICurrentPageVisual::MarkerPosition(int page) const {
    // Without markers the clamp below would get an upper bound of -1, under its lower one.
    if (_pages.empty()) return {0, 0};
    page = std::clamp(page, 0, static_cast<int>(_pages.size()) - 1);
    const Engine::RectTransform* marker = _pages[static_cast<size_t>(page)].Get();
    return marker ? marker->AnchoredPosition() : Engine::Vec2{0, 0};
}

// PageOpened is not heard while disabled, so the open page is read afresh and the marker placed on
// it at once, without a glide.
void UICurrentPageVisual::OnEnable() {
    _moveStarted = -1;
    const int page = _skinStorePage ? _skinStorePage->CurrentPageIndex() : 0;
    if (Engine::RectTransform* target = _target.Get()) target->SetAnchoredPosition(MarkerPosition(page));
    TintTabs(page);
    if (UISkinStorePage* store = _skinStorePage.Get()) _pageSub = store->PageOpened.Subscribe([this](int p) { MoveTo(p); });
}

void UICurrentPageVisual::OnDisable() {
    _pageSub.Reset();
    _moveStarted = -1;
}

void UICurrentPageVisual::MoveTo(int page) {
    TintTabs(page);
    Engine::RectTransform* target = _target.Get();
    if (!target) return;
    // Starting from where the marker is now lets a page opened in mid-glide redirect it without a
    // jump.
    _from = target->AnchoredPosition();
    _to = MarkerPosition(page);
    _moveStarted = GetScene().GetTime().RealNow();
}

void UICurrentPageVisual::Update() {
    Engine::RectTransform* target = _target.Get();
    if (_moveStarted < 0 || !target) return;
    // With a duration of 0.5 s, 0.125 s after the start gives t = 0.25, a quarter of the way. A
    // duration of 0 goes straight to the end and avoids the division.
    const float t = _switchingDuration > 0
                        ? Engine::Math::Clamp01((GetScene().GetTime().RealNow() - _moveStarted) / _switchingDuration)
                        : 1.0f;
    target->SetAnchoredPosition(_from + (_to - _from) * t);
    if (t >= 1) _moveStarted = -1;
}

}  // namespace Game
