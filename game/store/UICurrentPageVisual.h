#pragma once
// The page marker: `_target` sits on the marker of the store's open page and
// glides to the next one over `_switchingDuration` seconds (real time) when
// another page opens.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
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

    std::vector<Engine::Ref<Engine::RectTransform>> _pages;  // one marker per page
    Engine::Ref<Engine::RectTransform> _target;
    float _switchingDuration = 0.5f;  // s
    Engine::Ref<UISkinStorePage> _skinStorePage;
    Engine::Subscription _pageSub;
    Engine::Vec2 _from{0, 0}, _to{0, 0};
    float _moveStarted = -1;  // real s; below 0: still
};

}  // namespace Game
