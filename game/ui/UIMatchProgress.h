#pragma once
// The player's progress on the HUD: a bar and a count ("SMASHED 12/40") of the
// zombies the player's car smashed out of the level's goal, following the
// progress handler; the level is won when the bar is full.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Label;
class ProgressBar;
}  // namespace Engine

namespace Game {

class ProgressHandler;

class UIMatchProgress : public Engine::Component {
    WY_COMPONENT(UIMatchProgress)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

    /// The count as shown: _prefix, then the player's smashes and the goal ("SMASHED 12/40").
    std::string Text() const;

private:
    void Refresh();

    Engine::Ref<Engine::ProgressBar> _bar;
    Engine::Ref<Engine::Label> _label;
    std::string _prefix = "SMASHED ";
    Engine::Ref<ProgressHandler> _progress;
    Engine::Subscription _changedSub;
};

}  // namespace Game
