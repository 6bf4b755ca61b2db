#pragma once
// Base of the screen-overlay tips that point out something off screen while
// a match runs: the tip's image is held inside a band of the screen edges
// (ScreenEdgeMarker) on the thing's side, and hides when the match stops.
// `_clearOf` names UI elements (the HUD's panels) the tip keeps out from
// under: a tip that would land on one moves past it, towards the screen's
// middle, by `_clearMargin` px.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class UIImage;
class UiSystem;
}

namespace Game {

class GameController;

class ScreenEdgeTip : public Engine::Component {
public:
    bool IsShown() const;
    /// Where the tip was last placed, screen pixels (x right, y down).
    const Engine::Vec2& ScreenPosition() const { return _screenPosition; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    bool MatchRunning() const;
    void Show(bool on);
    /// True when `projected` (px) is off a screen of the given size; `placed` is then its point on the band.
    bool OffScreen(Engine::Vec2 projected, float width, float height, Engine::Vec2& placed) const;
    /// Anchors the tip's rect at the screen position; false when it has no rect.
    bool PinRect();

    Engine::Ref<Engine::UIImage> _image;
    Engine::Vec2 _screenPosition{0, 0};

private:
    /// Moves `placed` out from under the elements of `_clearOf` (towards the middle of the screen).
    void KeepClear(Engine::Vec2& placed, float height) const;

    float _radius = 5;         // px about the followed point's screen position
    float _offsetMult = 0.2f;  // margin from the edges, of the screen size
    std::vector<std::string> _clearOf;  // names of UI elements the tip never sits under
    float _clearMargin = 30;            // px between such an element and the tip's point
    Engine::UiSystem* _ui = nullptr;    // the scene's, which outlives the tips
    mutable std::vector<Engine::Ref<Engine::RectTransform>> _clearRects;
    Engine::Ref<GameController> _gameController;
    Engine::Subscription _stoppedSub;
};

}  // namespace Game
