#pragma once
// The in-match button that fires the item installed on the player's car. It
// is shown while an item is installed and shows its icon; a press fires the
// item once (one press per installed item) and empties a cooldown fill over
// the item's duration; a preview panel shows the icon of the item waiting
// behind the installed one. A ready item looks it: the panel in
// `_readyColor` and no shade over the icon; once fired the panel turns
// `_coolingColor` and the dark radial shade empties with the cooldown.
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class CanvasGroup;
class TweenSystem;
class UIImage;
class UIView;
class Tween;
class Template;
}  // namespace Engine

namespace Game {

class AbilityHolder;
class CarItem;
class CarsHolder;
class GameController;

class UIActivationButton : public Engine::Component {
    WY_COMPONENT(UIActivationButton)

public:
    static constexpr float PREVIEW_FADE = 0.5f;         // s
    static constexpr float ZERO_DURATION_COOLDOWN = 0.5f;  // s, shown for items without a duration

    /// A press that fires the installed item.
    Engine::Event<> Activated;

    /// The press handler (the button on the same entity calls it).
    void OnClick();
    void Hide(bool fast);
    void ShowPreview(bool toggle, bool isInstant);
    void HidePreview() { ShowPreview(false, false); }
    /// Starts over with a holder (each match start does it with the player's).
    void Follow(AbilityHolder* holder);

    // Observable state
    AbilityHolder* Holder() const { return _abilityHolder.Get(); }
    float CooldownFill() const;
    float PreviewAlpha() const;
    bool IsAbilityUpdated() const { return _isAbilityUpdated; }
    /// Drawn as ready to fire: the bright panel, no shade over the icon.
    bool LooksReady() const;
    Engine::UIView* View() const { return _view.Get(); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStarted();
    void OnNextAbilityChanged(const Engine::Template& item);
    void OnActiveAbilityChanged(CarItem& item);
    void OnItemCompleted();
    void SetPreviewAlpha(float alpha);
    void SetCooldownFill(float fill);
    void SetReadyLook(bool ready);

    // Settings
    Engine::Ref<Engine::UIImage> _abilityIcon;
    Engine::Ref<Engine::UIImage> _cooldownIcon;
    Engine::Ref<Engine::CanvasGroup> _nextAbilityPreview;
    Engine::Ref<Engine::UIImage> _previewAbilityImage;
    Engine::Rgba _readyColor{0.94f, 0.48f, 0.1f, 1};    // the panel while the item waits to be fired
    Engine::Rgba _coolingColor{0.13f, 0.13f, 0.16f, 1};  // the panel once it was fired

    // Collaborators
    Engine::Ref<GameController> _gameController;
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<Engine::TweenSystem> _tweens;

    // State
    Engine::Ref<AbilityHolder> _abilityHolder;
    Engine::Ref<Engine::UIView> _view;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::UIImage> _panel;  // the button's own picture
    bool _isAbilityUpdated = false;
    float _fill = 1;          // cooldown fill when there is no picture to hold it
    float _previewAlpha = 0;  // likewise for the preview panel
    Engine::Subscription _startedSub;
    Engine::Subscription _clickSub;
    Engine::Subscription _activeSub;
    Engine::Subscription _nextSub;
    Engine::Subscription _completedSub;
};

}  // namespace Game
