#pragma once
// A currency's counter: shows the amount of the currency _currencyId and,
// whenever it changes, punches the label (to _scaleUp times its size over
// _scaleChangeDuration and back) while counting the shown number to the new
// amount over _updatingDuration. A change during a count completes the
// running count at once and counts again from the number then shown.
// Shake() shakes the widget in place (its rectangle's anchored position).
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "libs/currency/CurrencyType.h"

#include <string>

namespace Engine {
class Label;
class RectTransform;
class TweenSystem;
}  // namespace Engine
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}  // namespace Velmor::Currency

namespace Game {

class UICurrencyUpdater : public Engine::Component {
    WY_COMPONENT(UICurrencyUpdater)
public:
    /// An amount as the counter shows it: whole units, no decimals.
    static std::string Format(float amount);

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Shows the amount: at once when fast, else punched and counted.
    void UpdateText(bool fast);
    void Shake();

private:
    float _duration = 0.75f;  // s, the shake
    float _strength = 7;      // px
    int _vibrato = 15;
    float _randomness = 15;  // degrees
    bool _snapping = true;
    bool _fadeOut = true;
    Engine::Ref<Engine::Label> _currencyText;
    Velmor::Currency::CurrencyType _currencyId{"Soft"};
    float _updatingDuration = 0.5f;    // s, the count
    float _scaleChangeDuration = 0.1f;  // s, each way of the punch
    float _scaleUp = 1.5f;

    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Velmor::Currency::Currency* _currency = nullptr;  // owned by the manager, which outlives the screens
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Vec3 _startScale{1, 1, 1};  // the label's
    Engine::Vec2 _startPos{0, 0};       // the widget's anchored position
    bool _shaking = false;
    Engine::Subscription _updatedSub;
};

}  // namespace Game
