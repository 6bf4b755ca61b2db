/*
 * Shared parts for a derived tip, whose own Update asks MatchRunning, tests its point with
 * OffScreen, then calls Show and PinRect. Visibility is the image's enabled flag, so a tip without
 * an image never counts as shown. An override of Awake must call this one, which finds the image
 * and hides it.
 */
#include "game/cars/ScreenEdgeTip.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/cars/ScreenEdgeMarker.h"
#include "game/flow/GameController.h"

namespace Game {

void ScreenEdgeTip::Visit(Engine::SettingsVisitor& v) {
    v.Field("_radius", _radius);
    v.Field("_offsetMult", _offsetMult);
}

void ScreenEdgeTip::Inject(Engine::Container& c) { _gameController = c.Resolve<GameController>(); }

void ScreenEdgeTip::Awake() {
    _image = GetComponent<Engine::UIImage>();
    Show(false);
}

void ScreenEdgeTip::Start() {
    // A derived Update that returns early outside a match would leave the tip on screen, so the
    // stop event hides it.
    if (_gameController) _stoppedSub = _gameController->Stopped.Subscribe([this] { Show(false); });
}

void ScreenEdgeTip::OnDestroy() { _stoppedSub.Reset(); }

bool ScreenEdgeTip::MatchRunning() const { return _gameController && _gameController->IsGameStarted(); }

bool ScreenEdgeTip::IsShown() const { return _image && _image->Enabled(); }

void ScreenEdgeTip::Show(bool on) {
    if (_image && _image->Enabled() != on) _image->SetEnabled(on);
}

bool ScreenEdgeTip::OffScreen(Engine::Vec2 projected, float width, float height, Engine::Vec2& placed) const {
    return ScreenEdgeMarker::Place(projected, _radius, _offsetMult, width, height, placed);
}

bool ScreenEdgeTip::PinRect() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    // With both anchors on one corner, the anchored position is an offset from that corner and
    // does not stretch with the parent.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(_screenPosition);
    return true;
}

}  // namespace Game
