#pragma once
// A bar cut into equal steps, for the screens that count something in steps
// (levels of a stage, keys): a slider whose maximum is the step count, with a
// divider at every inner step boundary. Progress is given either as a share
// of the whole (0..1) or in steps, at once or filled over FILLING_DURATION.
#include "engine/content/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class RectTransform;
class Slider;
class TweenSystem;
}  // namespace Engine

namespace Game {

class UIDividedSlider : public Engine::Component {
    WY_COMPONENT(UIDividedSlider)
public:
    static constexpr float FILLING_DURATION = 0.5f;  // s, a smooth fill

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnDestroy() override;

    /// The step count (at least 1); rebuilds the dividers.
    void SetMax(int max);
    /// Progress as a share of the whole, clamped to 0..1.
    void SetNormalizedProgress(float progression, bool isSmooth);
    /// Progress in steps.
    void SetRawProgress(float progression, bool isSmooth);

    int Goal() const { return _goal; }
    /// Horizontal positions of the dividers, px from the bar's left edge.
    std::vector<float> DividerPositions() const;

private:
    Engine::Ref<Engine::RectTransform> _dividerHolder;
    Engine::TemplateRef _dividerTemplate;
    int _defaultMax = 5;  // steps at creation
    Engine::Ref<Engine::Slider> _slider;  // on its own entity
    Engine::Ref<Engine::TweenSystem> _tweens;
    float _sliderWidth = 0;  // px, at creation
    int _goal = 1;
};

}  // namespace Game
