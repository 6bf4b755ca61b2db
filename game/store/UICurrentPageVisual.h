#pragma once
// The page marker: `_target` sits on the marker of the store's open page and
// glides to the next one over `_switchingDuration` seconds (real time) when
// another page opens. The tabs (`_tabs`, one button per page, optional) open
// their page when tapped; the open page's tab caption is `_tabOnColor`, the
// others `_tabOffColor`.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class Button;
class RectTransform;
}

namespace Game {

class UISkinStorePage;

class UICurrentPageVisual : public Engine::Component {
    WY_COMPONENT(UICurrentPageVisual)

public:
    void MoveTo(int page);
    bool IsMoving() const { return _moveStarted >= 0; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Vec2 MarkerPosition(int page) const;
    void TintTabs(int page);

    std::vector<Engine::Ref<Engine::RectTransform>> _pages;  // one marker per page
    Engine::Ref<Engine::RectTransform> _target;
    std::vector<Engine::Ref<Engine::Button>> _tabs;  // one per page, in order
    Engine::Rgba _tabOnColor{1, 1, 1, 1};
    Engine::Rgba _tabOffColor{0.6f, 0.65f, 0.75f, 1};
    std::vector<Engine::Subscription> _tabSubs;
    float _switchingDuration = 0.5f;  // s
    Engine::Ref<UISkinStorePage> _skinStorePage;
    Engine::Subscription _pageSub;
    Engine::Vec2 _from{0, 0}, _to{0, 0};
    float _moveStarted = -1;  // real s; below 0: still
};

}  // namespace Game
