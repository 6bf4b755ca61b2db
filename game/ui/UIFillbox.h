#pragma once
// The progress box's widget: the box's progress as a percentage ("38%",
// rounded half to even), counted up over _fillTime whenever the box fills a
// step; the divider set for a box of 3 steps or of any other count; and, once
// the box is full, a button that opens it (grants its reward and empties it).
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Label;
class TweenSystem;
class UIView;
}  // namespace Engine

namespace Game {

class Fillbox;

class UIFillbox : public Engine::Component {
    WY_COMPONENT(UIFillbox)
public:
    /// A share 0..1 as a whole percentage, halves to even: 0.375 → "38%", 0.125 → "12%".
    static std::string Percent(float share);

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

    /// The open-reward button: grants the box's reward and empties the box.
    void OnUseClick();
    void ShowReward() { OnUseClick(); }
    void ShowOpenButton();
    /// The value the count shows now (0..1).
    float ShownProgress() const { return _progress; }

private:
    void SetUp();
    void Show(float share);
    void OnProgressUpdated();

    Engine::Ref<Engine::Label> _text;
    float _fillTime = 1;                         // s, the count-up
    Engine::Ref<Engine::UIView> _openRewardButton;  // may be none
    Engine::Ref<Engine::Entity> _divider3;
    Engine::Ref<Engine::Entity> _divider4;
    Engine::Ref<Fillbox> _fillbox;
    Engine::Ref<Engine::TweenSystem> _tweens;
    float _progress = 0;  // shown by the count
    Engine::Subscription _progressSub, _targetSub;
};

}  // namespace Game
