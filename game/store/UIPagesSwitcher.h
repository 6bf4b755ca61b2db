#pragma once
// Swiping across the store: once a press has moved `_swipeThreshold` px
// sideways, the next page opens (finger moved left) or the previous one
// (moved right); one press switches at most one page. Only presses that land
// on the store's own screen count (the UI says what lies under a press), so a
// screen over the store keeps its swipes.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Input;
class UiSystem;
}

namespace Game {

class UISkinStorePage;

class UIPagesSwitcher : public Engine::Component {
    WY_COMPONENT(UIPagesSwitcher)

public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;

private:
    bool IsOnStore(const Engine::Entity* hit) const;

    float _swipeThreshold = 40;  // screen px
    Engine::Ref<UISkinStorePage> _skinStorePage;
    const Engine::Input* _input = nullptr;
    bool _swipeBlocked = false;
    bool _pressed = false;
    Engine::UiSystem* _ui = nullptr;  // the scene's, which outlives its screens
    Engine::Vec2 _startSwipe{0, 0};  // screen px
};

}  // namespace Game
