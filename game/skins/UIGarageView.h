#pragma once
// Shows and hides the garage screen's view (its UIView, on the same entity),
// whether that view keeps its entity alive while hidden or not.
#include "engine/scene/Component.h"

namespace Engine {
class UIView;
}

namespace Game {

class UIGarageView : public Engine::Component {
    WY_COMPONENT(UIGarageView)

public:
    void Show();
    void Hide();
    void Awake() override;

private:
    Engine::UIView* View();

    Engine::Ref<Engine::UIView> _view;
};

}  // namespace Game
