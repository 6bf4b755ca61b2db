#pragma once
// A currency's bar: a slider (among its children) that shows the amount of the
// currency _currencyName; the widget punches (to 1.3 times its size over
// 0.25 s and back) whenever the amount grows, not when it falls.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "libs/currency/CurrencyType.h"

namespace Engine {
class Slider;
class TweenSystem;
}  // namespace Engine
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}  // namespace Velmor::Currency

namespace Game {

class UICurrencySliderUpdater : public Engine::Component {
    WY_COMPONENT(UICurrencySliderUpdater)
public:
    static constexpr float PUNCH_SCALE = 1.3f;
    static constexpr float PUNCH_TIME = 0.25f;  // s each way

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// `change` is the currency's report: previous − new, negative when it grew.
    void OnUpdated(float change);

    Velmor::Currency::CurrencyType _currencyName{"Keys"};
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<Engine::Slider> _slider;              // among its children
    Velmor::Currency::Currency* _currency = nullptr;  // owned by the manager
    Engine::Subscription _updatedSub;
};

}  // namespace Game
