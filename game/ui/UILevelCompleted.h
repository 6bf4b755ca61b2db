#pragma once
// The screen of a won level. On the game controller's LevelCompleted it
// stores the chest key the win earns at once, then waits a moment of real
// time, flashes the screen with the camera's "Photo", keeps a snapshot of the
// arena and shows itself: "LEVEL N\nCOMPLETED!" with the keys held (N is the
// level the menu offered before START: the level number moves on as a level
// starts). With three keys the chest offer takes over; otherwise, while a
// car is still locked, a time-limited offer of a random locked car for a
// rewarded video runs with its countdown ring, and the next button comes a
// little later. Leaving goes through the interstitial pacing ("next_level")
// to the menu, whose START plays the next level (the level number moved on
// when the won level started); the rating prompt may follow.
//
// Everything the screen times runs on real time: it goes on while the game
// is paused.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Entity;
class Label;
class PrefsStore;
class TweenSystem;
class UIImage;
class UIView;
}  // namespace Engine
namespace Velmor::Audio {
class AudioManager;
}
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}  // namespace Velmor::Currency
namespace Velmor::DebugTool {
template <class T>
class DebugMarks;
}
namespace Velmor::SkinSystem {
class Skin;
class SkinSystem;
}  // namespace Velmor::SkinSystem

namespace Game {

class Advertisement;
class GameController;
class InterstitialController;
class Level;
class LevelSystem;
class RewardReceiverHandler;
class UIAfterChestsReward;
class UICircleTimer;
class UIChestView;
class UIRateUs;
class UIScreenshot;
class WinCarView;

class UILevelCompleted : public Engine::Component {
    WY_COMPONENT(UILevelCompleted)

public:
    static constexpr const char* KEYS_CURRENCY_ID = "Keys";
    static constexpr int KEYS_REQUIRED = 3;
    static constexpr int KEYS_REWARD = 1;
    static constexpr const char* CAR_PLACEMENT = "random_skin_level_complete";
    static constexpr const char* NEXT_PLACEMENT = "next_level";
    static constexpr float FLASH_SECONDS = 0.1f;       // the white flash
    static constexpr float AFTER_FLASH_SECONDS = 0.5f;  // before the snapshot

    void Show();
    void ShowContinue();
    void HandleTimer();
    void OnGetNewCarButtonClicked();
    /// The car offer's video could not play: its caption says so for a while.
    bool IsSayingNoVideo() const;
    void OnSelectButtonClicked();
    /// Leaves through the interstitial pacing (the next button, the chests screen).
    void Hide();
    void SetEnableChestButton(bool toggle);
    /// Makes one of `cars` owned and the current car; returns it (none for an empty list).
    std::shared_ptr<Velmor::SkinSystem::Skin> WinNewCar(const std::vector<std::shared_ptr<Velmor::SkinSystem::Skin>>& cars);
    /// Makes one of `trailers` owned without selecting it.
    std::shared_ptr<Velmor::SkinSystem::Skin> WinNewTrailer(
        const std::vector<std::shared_ptr<Velmor::SkinSystem::Skin>>& trailers);
    /// The debug panel's means: a key in the store, and a win of the running match.
    void AddKey();
    void WinLevel();
    static void DeclareDebugMembers(Velmor::DebugTool::DebugMarks<UILevelCompleted>& m);

    /// True from the completion until the screen is left (tests, the autopilot).
    bool IsRunning() const { return _running; }
    bool IsCarOffered() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Complete();
    void OnAdWatched();
    void OnNoVideo();
    void EarnKey();
    void OnHided();
    void RefreshKeys();
    std::string PlayedLevel() const;
    std::vector<std::shared_ptr<Velmor::SkinSystem::Skin>> MissingCars() const;
    static void SetActive(const Engine::Ref<Engine::Entity>& e, bool active);
    static void ShowView(const Engine::Ref<Engine::UIView>& view, bool instantly);
    static void HideView(const Engine::Ref<Engine::UIView>& view, bool instantly);

    Engine::Ref<Engine::Label> _labelText;
    Engine::Ref<WinCarView> _winCarView;
    Engine::Ref<Engine::Label> _winCarName;
    Engine::Ref<Engine::UIView> _defaultView;
    Engine::Ref<UIChestView> _chestView;
    Engine::Ref<Engine::UIView> _timerView;
    Engine::Ref<Engine::UIView> _nextButton;
    float _nextButtonDelay = 2;  // s of real time
    float _showingDelay = 1;     // s of real time
    Engine::Ref<Engine::Entity> _keySlider;
    std::vector<Engine::Ref<Engine::UIImage>> _keyIcons;  // lit for each key held
    Engine::Rgba _keyOnColor{1, 0.78f, 0.2f, 1};
    Engine::Rgba _keyOffColor{1, 1, 1, 0.18f};
    Engine::Ref<Engine::Label> _keysLabel;
    Engine::Ref<UIAfterChestsReward> _afterChestsView;
    Engine::Ref<UIScreenshot> _screenshot;
    Engine::Ref<Engine::Entity> _shotBack;
    std::vector<Engine::Ref<Engine::Button>> _chestButtons;
    Engine::Ref<Engine::UIView> _uiView;

    Engine::Ref<LevelSystem> _levelSystem;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<InterstitialController> _interstitialController;
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _garageSkinSystem;
    Engine::Ref<Advertisement> _ads;
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Engine::Ref<Velmor::Audio::AudioManager> _audioManager;
    Engine::Ref<UIRateUs> _rateUs;
    Engine::Ref<RewardReceiverHandler> _rewards;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::PrefsStore* _prefs = nullptr;  // the app's, for the whole run
    Velmor::Currency::Currency* _keyCurrency = nullptr;
    Engine::Ref<UICircleTimer> _uiCircleTimer;
    Engine::Ref<Engine::Label> _noVideoLabel;  // the offer's caption, which says when no video could play
    std::string _noVideoText = "NO VIDEO RIGHT NOW";
    float _noVideoSeconds = 2.5f;  // s of real time the message stays
    std::string _offerCaption;     // the caption's own text, put back after the message
    int _noVideoShown = 0;         // messages shown since the caption was last put back

    Engine::Subscription _completedSub;
    Engine::Subscription _keysSub;
    Engine::Subscription _levelSub;
    std::string _playedLevel;  // the pretty number of the level chosen for the match
    Engine::RoutineHandle _completion;
    bool _running = false;
    bool _leaving = false;  // asked the pacing once; the next level comes after it
};

}  // namespace Game
