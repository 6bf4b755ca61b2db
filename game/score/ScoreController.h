#pragma once
// The match score with a combo multiplier. Every IncreaseScore extends the
// current combo; the combo ends when its window runs out without another
// score. The step of the combo table in force multiplies the next amount. The
// score shows on a label, a bar towards the level's target and a combo
// indicator; reaching the target raises LevelCompleted (on every score at or
// above it). The end of every match resets the score.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/score/ComboInfo.h"
#include "game/score/CompleteLevelInfo.h"

#include <vector>

namespace Engine {
class UIImage;
class Label;
class TweenSystem;
}  // namespace Engine

namespace Game {

class GameController;
class GameTimer;

class ScoreController : public Engine::Component {
    WY_COMPONENT(ScoreController)
public:
    Engine::Event<const CompleteLevelInfo&> LevelCompleted;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void IncreaseScore(int amount);
    /// The target of a level index, clamped to the table.
    void SetupLevel(int level);

    int Score() const { return _score; }
    int MaxCombo() const { return _maxCombo; }
    int TargetScore() const { return _targetScore; }
    int ComboCounter() const { return _comboCounter; }
    float ComboTimer() const { return _comboTimer; }
    const ComboInfo& CurrentCombo() const { return _currentComboInfo; }

    /// For scenes built in code.
    void SetCombos(std::vector<ComboInfo> combos) { _combos = std::move(combos); }
    void SetTargetScores(std::vector<int> targets) { _targetScores = std::move(targets); }

private:
    const ComboInfo& StepFor(int count) const;
    void EndCombo();
    void OnStopped();
    void ShowScore();
    void RefreshBar();
    void Punch();

    Engine::Ref<Engine::UIImage> _progressImage;
    Engine::Ref<Engine::Label> _scoreText;
    std::vector<int> _targetScores;
    std::vector<ComboInfo> _combos;
    Engine::Ref<Engine::Entity> _comboIndicator;
    Engine::Ref<Engine::UIImage> _comboTimerImage;
    Engine::Ref<Engine::UIImage> _comboCounterImage;
    Engine::Ref<Engine::Label> _comboText;
    Engine::Ref<Engine::Label> _comboCountText;

    Engine::Ref<GameController> _gameController;
    Engine::Ref<GameTimer> _gameTimer;
    Engine::Ref<Engine::TweenSystem> _tweens;

    int _score = 0;
    int _maxCombo = 0;
    int _targetScore = 0;
    float _comboTimer = 0;  // s left in the combo window
    int _comboCounter = 0;
    bool _isOnCombo = false;
    ComboInfo _currentComboInfo;
    ComboInfo _defaultInfo;
    Engine::Subscription _stoppedSub;
};

}  // namespace Game
