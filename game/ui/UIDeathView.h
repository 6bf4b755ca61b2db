#pragma once
// The death screen: the headline and how the car was lost, then the match's
// kills and assists, from the match report; filled each time it is shown.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Label;
}

namespace Game {

class MatchReport;

class UIDeathView : public Engine::Component {
    WY_COMPONENT(UIDeathView)

public:
    void Refresh();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MatchReport* Report();

    Engine::Ref<Engine::Label> _titleLabel;
    Engine::Ref<Engine::Label> _causeLabel;
    Engine::Ref<Engine::Label> _killsLabel;
    Engine::Ref<Engine::Label> _assistsLabel;
    Engine::Ref<MatchReport> _report;
    Engine::Subscription _recordedSub;
};

}  // namespace Game
