#pragma once
// A widget that sets a float with a slider, showing the limits and the value
// with two decimals. Set up, the slider moves to the default, which reaches
// the callback (or the actions) when it changes the value.
#include "engine/ui/UiAction.h"
#include "libs/debugtool/Widget.h"
#include "libs/debugtool/WidgetInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Label;
class Slider;
}  // namespace Engine

namespace Velmor::DebugTool {

class RangeWidget : public Widget {
    WY_COMPONENT(RangeWidget)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

    void Setup(std::function<void(float)> callback, const RangeInfo& info);
    /// The slider runs `events` (with its value) in place of its own actions.
    void Setup(std::vector<Engine::UiAction> events, const RangeInfo& info);
    Engine::Slider* GetSlider() const { return _slider.Get(); }

    /// "0.50": the two-decimal form the labels show.
    static std::string Format(float value);

private:
    bool Prepare(const RangeInfo& info);
    void Finish(const RangeInfo& info);

    Engine::Ref<Engine::Label> _descriptionText;
    Engine::Ref<Engine::Label> _valueText;
    Engine::Ref<Engine::Label> _minText;
    Engine::Ref<Engine::Label> _maxText;
    Engine::Ref<Engine::Slider> _slider;
    Engine::Subscription _change;
    bool _settingUp = false;
};

}  // namespace Velmor::DebugTool
