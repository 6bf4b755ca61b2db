/*
 * Keeps a label in step with a currency's amount. Start finds the currency, subscribes to its
 * updates and shows the amount at once; later updates go through UpdateText as an animated count.
 * The count and punch are tweens targeted at this component, while the shake is targeted at the
 * rectangle, so a new count never cuts a shake short. The resting scale and position are recorded
 * before anything is animated, and the animations return to them.
 */
#include "game/ui/UICurrencyUpdater.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "libs/currency/Currency.h"
#include "libs/currency/CurrencyManager.h"

#include <cmath>
#include <cstdlib>

namespace Game {

void UICurrencyUpdater::Visit(Engine::SettingsVisitor& v) {
    v.Field("_duration", _duration, Engine::FieldDomain::AtLeast(0));
    v.Field("_strength", _strength);
    v.Field("_vibrato", _vibrato, Engine::FieldDomain::AtLeast(0));
    v.Field("_randomness", _randomness);
    v.Field("_snapping", _snapping);
    v.Field("_fadeOut", _fadeOut);
    v.Field("_currencyText", _currencyText);
    v.Field("_currencyId", _currencyId);
    v.Field("_updatingDuration", _updatingDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_scaleChangeDuration", _scaleChangeDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_scaleUp", _scaleUp);
}

void UICurrencyUpdater::Inject(Engine::Container& c) {
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void UICurrencyUpdater::Awake() {
    _rectTransform = GetComponent<Engine::RectTransform>();
    if (_rectTransform) _startPos = _rectTransform->AnchoredPosition();
}

// Rounds to the nearest whole unit, halves away from zero: 2.4 gives "2" and 2.5 gives "3".
std::string UICurrencyUpdater::Format(float amount) {
    const long whole = std::lround(amount);
    return std::to_string(whole);
}

void UICurrencyUpdater::Start() {
    Velmor::Currency::CurrencyManager* manager = _currencyManager.Get();
    _currency = manager ? manager->GetCurrency(_currencyId.Name) : nullptr;
    if (!_currency) {
        LogWarning("No currency '" + _currencyId.Name + "': the counter shows nothing");
        return;
    }
    // Read before the first punch; a scale taken in mid-punch would become the size each later
    // punch returns to.
    if (Engine::Label* label = _currencyText.Get()) _startScale = label->GetTransform().LocalScale();
    _updatedSub = _currency->Updated.Subscribe([this](float) { UpdateText(false); });
    UpdateText(true);
}

// Completes the tweens instead of dropping them, so the label is left with its final number and
// normal scale, not frozen halfway.
void UICurrencyUpdater::OnDisable() {
    Engine::TweenSystem* t = _tweens.Get();
    if (!t) return;
    t->KillByTarget(this, /*complete*/ true);
    if (Engine::RectTransform* rect = _rectTransform.Get()) t->KillByTarget(rect, /*complete*/ true);
}

void UICurrencyUpdater::OnDestroy() {
    // The handler captures this, so the subscription goes before the component does.
    _updatedSub.Reset();
    if (Engine::TweenSystem* t = _tweens.Get()) {
        t->KillByTarget(this);
        if (Engine::RectTransform* rect = _rectTransform.Get()) t->KillByTarget(rect);
    }
}

void UICurrencyUpdater::UpdateText(bool fast) {
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::Label* label = _currencyText.Get();
    if (!_currency || !label) return;
    // Has to come before the label is read and scaled below. If a count from 100 to 150 is running
    // when the amount becomes 180, the label first jumps to 150 and the new count runs from 150 to
    // 180.
    if (tweens) tweens->KillByTarget(this, /*complete*/ true);
    const float amount = _currency->Amount();
    if (fast || !tweens) return label->SetText(Format(amount));
    // The start of the count is parsed back from the label; text that doesn't begin with a number
    // counts from 0.
    const float shown = std::strtof(label->PlainText().c_str(), nullptr);
    Engine::Ref<Engine::Label> text(label);
    auto& count = tweens->To<float>([shown] { return shown; },
                                    [text](float v) {
                                        if (text) text->SetText(Format(v));
                                    },
                                    amount, _updatingDuration);
    Engine::Transform& t = label->GetTransform();
    auto& sequence = tweens->CreateSequence();
    // The steps run one after another: grow, count at the larger size, shrink. With the default
    // durations that is 0.1 + 0.5 + 0.1 = 0.7 s.
    sequence.Append(Engine::TransformTweens::Scale(*tweens, t, _startScale * _scaleUp, _scaleChangeDuration))
        .Append(count)
        .Append(Engine::TransformTweens::Scale(*tweens, t, _startScale, _scaleChangeDuration));
    sequence.SetTarget(this);
}

void UICurrencyUpdater::Shake() {
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!tweens || !rect) return;
    // A shake cut off midway leaves the rectangle displaced. Without the return to _startPos the
    // new shake would take that offset as its origin, and repeated shakes would make the widget
    // wander.
    if (_shaking) {
        tweens->KillByTarget(rect);
        rect->SetAnchoredPosition(_startPos);
    }
    Engine::ShakeTweenSettings s;
    s.strength = {_strength, _strength, 0};
    s.vibrato = _vibrato;
    s.randomness = _randomness;
    s.snapping = _snapping;
    s.fadeOut = _fadeOut;
    Engine::Ref<Engine::RectTransform> r(rect);
    // Shared by both functions below: the first stores the resting position, the second adds each
    // offset to it.
    auto origin = std::make_shared<Engine::Vec2>();
    Engine::Ref<UICurrencyUpdater> self(this);
    tweens->Shake([r, origin] { if (r) *origin = r->AnchoredPosition(); },
                  [r, origin](const Engine::Vec3& o) { if (r) r->SetAnchoredPosition(*origin + Engine::Vec2{o.x, o.y}); },
                  _duration, s)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(rect)
        .OnComplete([self] { if (self) self->_shaking = false; });
    _shaking = true;
}

}  // namespace Game
