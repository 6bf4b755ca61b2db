/*
 * Gives derived tips the shared parts of pointing at something off screen: whether a match runs,
 * showing the image, finding the point and pinning the rect. OffScreen gets a point from
 * ScreenEdgeMarker and then lets KeepClear push it off the listed HUD panels. PinRect uses
 * _screenPosition, so that has to be set first.
 */
#include "game/cars/ScreenEdgeTip.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiSystem.h"
#include "game/cars/ScreenEdgeMarker.h"
#include "game/flow/GameController.h"

namespace Game {

void ScreenEdgeTip::Visit(Engine::SettingsVisitor& v) {
    v.Field("_radius", _radius);
    v.Field("_offsetMult", _offsetMult);
    v.Field("_clearOf", _clearOf);
    v.Field("_clearMargin", _clearMargin);
}

void ScreenEdgeTip::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _ui = c.Resolve<Engine::UiSystem>();
}

void ScreenEdgeTip::Awake() {
    _image = GetComponent<Engine::UIImage>();
    // The tip starts hidden.
    Show(false);
}

void ScreenEdgeTip::Start() {
    // The callback holds this, so the subscription is kept and dropped in OnDestroy.
    if (_gameController) _stoppedSub = _gameController->Stopped.Subscribe([this] { Show(false); });
}

void ScreenEdgeTip::OnDestroy() { _stoppedSub.Reset(); }

bool ScreenEdgeTip::MatchRunning() const { return _gameController && _gameController->IsGameStarted(); }

bool ScreenEdgeTip::IsShown() const { return _image && _image->Enabled(); }

void ScreenEdgeTip::Show(bool on) {
    if (_image && _image->Enabled() != on) _image->SetEnabled(on);
}

bool ScreenEdgeTip::OffScreen(Engine::Vec2 projected, float width, float height, Engine::Vec2& placed) const {
    if (!ScreenEdgeMarker::Place(projected, _radius, _offsetMult, width, height, placed)) return false;
    KeepClear(placed, height);
    return true;
}

void ScreenEdgeTip::KeepClear(Engine::Vec2& placed, float height) const {
    if (_clearOf.empty() || !_ui) return;
    // The rects are cached between calls. A name that is not found stays as an empty entry, so the
    // whole list is looked up again on the next call until every element exists.
    bool gone = _clearRects.size() != _clearOf.size();
    for (const auto& r : _clearRects) gone |= !r;
    if (gone) {  // the HUD came after the tip, or was made again
        _clearRects.clear();
        for (const std::string& name : _clearOf) {
            Engine::Entity* e = _ui->FindElement(name);
            _clearRects.emplace_back(e ? e->GetComponent<Engine::RectTransform>() : nullptr);
        }
    }
    // Panels stack: a tip pushed past one may land on the next, so go round until none covers it.
    for (size_t pass = 0; pass <= _clearRects.size(); ++pass) {
        // The pass count bounds the loop, even if two panels keep pushing the tip back and forth.
        bool moved = false;
        for (const auto& ref : _clearRects) {
            const Engine::RectTransform* rect = ref.Get();
            if (!rect || !rect->GetEntity().ActiveInHierarchy() || !rect->IsLaidOut()) continue;
            const Engine::UiRect r = rect->ScreenBounds();
            const float top = r.y - _clearMargin, bottom = r.y + r.height + _clearMargin;
            if (placed.x < r.x || placed.x > r.x + r.width || placed.y < top || placed.y > bottom) continue;
            // Only y changes. On a screen 1000 px high, a panel from y 0 to 100 with a margin of
            // 30 sends a tip at y 50 down to 130.
            placed.y = placed.y < height * 0.5f ? bottom : top;
            moved = true;
        }
        if (!moved) return;
    }
}

bool ScreenEdgeTip::PinRect() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    // Both anchors share one corner, so the position is a plain offset from it.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(_screenPosition);
    return true;
}

}  // namespace Game
