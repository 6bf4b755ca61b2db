/*
 * Keeps a slider in step with one currency. Awake finds the slider; Start looks up the currency by
 * name, subscribes to its changes and sets the first value; OnUpdated then follows the changes.
 * Without a currency nothing is subscribed, while without a slider the punch still plays, as it
 * acts on this widget's own transform.
 */
#include "game/ui/UICurrencySliderUpdater.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Slider.h"
#include "libs/currency/Currency.h"
#include "libs/currency/CurrencyManager.h"

namespace Game {

void UICurrencySliderUpdater::Visit(Engine::SettingsVisitor& v) { v.Field("_currencyName", _currencyName); }

void UICurrencySliderUpdater::Inject(Engine::Container& c) {
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void UICurrencySliderUpdater::Awake() {
    _slider = GetEntity().GetComponentInChildren<Engine::Slider>(/*includeInactive*/ true);
    if (!_slider) LogWarning("'" + GetEntity().Name() + "' has no Slider among its children: the bar shows nothing");
}

void UICurrencySliderUpdater::Start() {
    Velmor::Currency::CurrencyManager* manager = _currencyManager.Get();
    _currency = manager ? manager->GetCurrency(_currencyName.Name) : nullptr;
    if (!_currency) {
        LogWarning("No currency '" + _currencyName.Name + "': the bar shows nothing");
        return;
    }
    _updatedSub = _currency->Updated.Subscribe([this](float change) { OnUpdated(change); });
    // The event reports changes from now on, so the amount already held has to be set here.
    if (Engine::Slider* s = _slider.Get()) s->SetValue(_currency->Amount());
}

void UICurrencySliderUpdater::OnDestroy() {
    // The handler holds a raw this, so it must not outlive the component.
    _updatedSub.Reset();
    if (Engine::TweenSystem* t = _tweens.Get()) t->KillByTarget(this);
}

// From 2 to 5 the report is 2 - 5 = -3 and the widget punches; from 5 to 4 it is 1 and just the
// slider moves.
void UICurrencySliderUpdater::OnUpdated(float change) {
    if (Engine::TweenSystem* t = _tweens.Get(); t && change < 0) {
        t->KillByTarget(this, /*complete*/ true);  // a punch still running ends at the normal size first
        Engine::TransformTweens::Scale(*t, GetTransform(), PUNCH_SCALE, PUNCH_TIME)
            .SetLoops(2, Engine::LoopType::Yoyo)
            .SetTarget(this);
    }
    if (Engine::Slider* s = _slider.Get(); s && _currency) s->SetValue(_currency->Amount());
}

}  // namespace Game
