#pragma once
// The fillbox as a horizontal bar: a slider whose maximum is the step count,
// one divider per step boundary, a "3/5" label, a "coming soon" blocker shown
// once every skin is owned, and effects played while the box is full (only
// while something is left to unlock).
#include "engine/content/Template.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class Label;
class RectTransform;
class Slider;
class TweenSystem;
}  // namespace Engine
namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

class Fillbox;
class UIEffect;

class HorizontalFillbox : public Engine::Component {
    WY_COMPONENT(HorizontalFillbox)

public:
    static constexpr float FILLING_DURATION = 1.0f;  // s

    void SetGoal(int goal);
    void SetNormalizedProgress(float progression, bool isSmooth);
    void SetRawProgress(int progression, bool isSmooth);
    void SetContentAvailability(bool isAvailable);
    void DoEffects();
    void ResetEffects();

    /// Set-up in code (what a screen's content names through the settings).
    void Configure(Engine::Slider& slider, Engine::RectTransform& dividerHolder, Engine::TemplateRef dividerTemplate,
                   Engine::Label& goalLabel, Engine::Entity& comingSoonBlocker, const std::vector<UIEffect*>& effects);

    int Goal() const { return _goal; }
    /// Horizontal positions of the dividers, in px from the bar's left edge.
    std::vector<float> DividerPositions() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnProgressUpdated();
    void RefreshLabel();
    bool IsNewContentAvailable() const;

    bool _useManualUpdate = false;
    bool _useLevelProgression = false;
    bool _useDefaultGoal = true;
    int _defaultGoal = 10;
    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::RectTransform> _dividerHolder;
    Engine::TemplateRef _dividerTemplate;
    Engine::Ref<Engine::Label> _labelGoalProgression;
    Engine::Ref<Engine::Label> _labelLevelProgression;
    Engine::Ref<Engine::Entity> _comingSoonBlocker;
    std::vector<Engine::Ref<UIEffect>> _effects;

    Engine::Ref<Fillbox> _fillbox;
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _skinSystem;
    Engine::Ref<Engine::TweenSystem> _tweens;
    float _sliderWidth = 0;  // px, at creation
    int _goal = 1;
    Engine::Subscription _targetSub, _progressSub;
};

}  // namespace Game
