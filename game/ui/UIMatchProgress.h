#pragma once
// The match's progress on the HUD: a bar and a count ("ZOMBIES 12/40") of the
// zombies killed out of the level's goal, following the progress handler; the
// level is won when the bar is full.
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

    /// The count as shown: _prefix, then the kills and the goal ("ZOMBIES 12/40").
    std::string Text() const;

private:
    void Refresh();

    Engine::Ref<Engine::ProgressBar> _bar;
    Engine::Ref<Engine::Label> _label;
    std::string _prefix = "ZOMBIES ";
    Engine::Ref<ProgressHandler> _progress;
    Engine::Subscription _changedSub;
};

}  // namespace Game
