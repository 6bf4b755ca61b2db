#pragma once
// The menu screen: writes "Level N" for the level the START control plays,
// and keeps it right while the menu is shown; the garage button is there from
// the second level on (LevelNum above 0). The navigation graph hides the menu
// when a match starts and shows it again with the menu.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Label;
}

namespace Game {

class LevelSystem;

class UIMenuView : public Engine::Component {
    WY_COMPONENT(UIMenuView)

public:
    /// "Level N" for the saved level (N from 1), "Level 1" without a level system.
    std::string LevelText() const;
    void Refresh();
    bool IsGarageShown() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Label> _levelLabel;
    Engine::Ref<Engine::Entity> _garageButton;
    Engine::Ref<LevelSystem> _levelSystem;
    Engine::Subscription _levelSub;
};

}  // namespace Game
