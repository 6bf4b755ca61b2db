/*
 * Drives a button that fires the installed item of the player's car and mirrors that item's state.
 * Each match start drops the old holder and follows the player's; the holder's events then set the
 * icon, the fill and the preview. A press counts once per announced item: OnActiveAbilityChanged
 * arms _isAbilityUpdated and OnClick disarms it. The cooldown and the preview fade are tweens with
 * ids of their own, so a new one first kills its predecessor.
 */
#include "game/items/UIActivationButton.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/flow/GameController.h"
#include "game/items/AbilityHolder.h"
#include "game/items/CarItem.h"
#include "game/items/CarItemsConfig.h"

namespace Game {

namespace {
// Tween ids: the cooldown fill and the preview fade of one button.
std::string Id(const void* self, const char* what) {
    // The object's address makes the id differ between buttons, so killing one button's tween
    // leaves the others running.
    return std::string(what) + "@" + std::to_string(reinterpret_cast<uintptr_t>(self));
}
}  // namespace

void UIActivationButton::Visit(Engine::SettingsVisitor& v) {
    v.Field("_abilityIcon", _abilityIcon);
    v.Field("_cooldownIcon", _cooldownIcon);
    v.Field("_readyColor", _readyColor);
    v.Field("_coolingColor", _coolingColor);
    v.Field("_nextAbilityPreview", _nextAbilityPreview);
    v.Field("_previewAbilityImage", _previewAbilityImage);
}

void UIActivationButton::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _carsHolder = c.Resolve<CarsHolder>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void UIActivationButton::Awake() {
    _view = GetComponent<Engine::UIView>();
    _button = GetComponent<Engine::Button>();
    _panel = GetComponent<Engine::UIImage>();
    if (_button) _clickSub = _button->Clicked().Subscribe([this] { OnClick(); });
}

void UIActivationButton::Start() {
    if (_gameController) _startedSub = _gameController->Started.Subscribe([this] { OnStarted(); });
    Hide(true);
    ShowPreview(false, true);
}

void UIActivationButton::OnDestroy() {
    // Both tweens call back into this object, so they are ended before it goes.
    if (_tweens) {
        _tweens->KillById(Id(this, "cooldown"));
        _tweens->KillById(Id(this, "preview"));
    }
    _startedSub.Reset();
    _clickSub.Reset();
    _activeSub.Reset();
    _nextSub.Reset();
    _completedSub.Reset();
}

// Views -----------------------------------------------------------------------

float UIActivationButton::CooldownFill() const { return _cooldownIcon ? _cooldownIcon->FillAmount() : _fill; }

float UIActivationButton::PreviewAlpha() const {
    return _nextAbilityPreview ? _nextAbilityPreview->Alpha() : _previewAlpha;
}

void UIActivationButton::SetCooldownFill(float fill) {
    _fill = fill;
    if (_cooldownIcon) _cooldownIcon->SetFillAmount(fill);
}

void UIActivationButton::SetReadyLook(bool ready) {
    if (_panel) _panel->SetColor(ready ? _readyColor : _coolingColor);
    if (_cooldownIcon) _cooldownIcon->SetEnabled(!ready);
}

// A missing panel or shade counts as ready.
bool UIActivationButton::LooksReady() const {
    return (!_panel || _panel->Color() == _readyColor) && (!_cooldownIcon || !_cooldownIcon->Enabled());
}

void UIActivationButton::SetPreviewAlpha(float alpha) {
    _previewAlpha = alpha;
    if (_nextAbilityPreview) _nextAbilityPreview->SetAlpha(alpha);
}

void UIActivationButton::Hide(bool fast) {
    if (_view) _view->Hide(fast);
}

void UIActivationButton::ShowPreview(bool toggle, bool isInstant) {
    const float target = toggle ? 1.0f : 0.0f;
    // Killed even for an instant change, or a running fade would overwrite the alpha set below.
    if (_tweens) _tweens->KillById(Id(this, "preview"));
    if (isInstant || !_tweens) {
        SetPreviewAlpha(target);
        return;
    }
    // The fade starts from the present alpha, so one reversed halfway goes on from there without a
    // jump.
    _tweens->To<float>([this] { return PreviewAlpha(); }, [this](float a) { SetPreviewAlpha(a); }, target, PREVIEW_FADE)
        .SetId(Id(this, "preview"))
        .KillWith(*this);
}

// Match and holder --------------------------------------------------------------

void UIActivationButton::OnStarted() {
    Hide(true);
    ShowPreview(false, true);
    // Follow returns early without a holder, so the last match's subscriptions have to be dropped
    // here.
    _activeSub.Reset();
    _nextSub.Reset();
    _completedSub.Reset();
    _isAbilityUpdated = false;
    _abilityHolder.Reset();
    Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    Follow(player ? player->GetComponent<AbilityHolder>() : nullptr);
}

void UIActivationButton::Follow(AbilityHolder* holder) {
    if (!holder) return;
    _abilityHolder = holder;
    _activeSub = holder->ActiveAbilityChanged.Subscribe([this](CarItem& item) { OnActiveAbilityChanged(item); });
    _nextSub = holder->NextAbilityChanged.Subscribe([this](const Engine::Template& t) { OnNextAbilityChanged(t); });
    // An item picked up before the match started is shown at once.
    if (CarItem* item = holder->CurrentAbility(); item && !item->IsActivated()) OnActiveAbilityChanged(*item);
}

void UIActivationButton::OnNextAbilityChanged(const Engine::Template& item) {
    if (_previewAbilityImage) _previewAbilityImage->SetSprite(CarItemsConfig::IconOf(item, GetScene().Content()));
    ShowPreview(true, false);
}

void UIActivationButton::OnActiveAbilityChanged(CarItem& item) {
    _isAbilityUpdated = true;
    if (_view) _view->Show(false);
    if (_abilityIcon) _abilityIcon->SetSprite(item.Icon());
    // A tween left from the item before would go on draining the fill that is set to full below.
    if (_tweens) _tweens->KillById(Id(this, "cooldown"));
    SetCooldownFill(1);
    SetReadyLook(true);
    if (!_abilityHolder || !_abilityHolder->IsNextAbilityExist()) ShowPreview(false, false);
}

void UIActivationButton::OnClick() {
    AbilityHolder* holder = _abilityHolder.Get();
    CarItem* item = holder ? holder->CurrentAbility() : nullptr;
    if (!item || item->IsActivated() || !_isAbilityUpdated) return;
    // Cleared before Activated is raised, so a second press arriving from within its handlers is
    // ignored.
    _isAbilityUpdated = false;
    // Subscribed before Activated is raised, so a completion that comes during that call is still
    // heard.
    _completedSub = item->Completed.Subscribe([this](CarItem&) { OnItemCompleted(); });
    Activated.Invoke();

    // An item of 7 s empties the fill in 7 s; one with a duration of 0 takes 0.5 s, so that its
    // press still shows.
    const float d = item->Duration() != 0 ? item->Duration() : ZERO_DURATION_COOLDOWN;
    SetCooldownFill(1);
    SetReadyLook(false);
    if (_tweens) {
        _tweens->KillById(Id(this, "cooldown"));
        _tweens->To<float>([this] { return CooldownFill(); }, [this](float f) { SetCooldownFill(f); }, 0.0f, d)
            .SetId(Id(this, "cooldown"))
            .SetTarget(this);
    }
}

void UIActivationButton::OnItemCompleted() {
    _completedSub.Reset();
    // With another item waiting the button stays up, and OnActiveAbilityChanged resets it when
    // that item is installed.
    if (!_abilityHolder || !_abilityHolder->IsNextAbilityExist()) Hide(false);
}

}  // namespace Game
