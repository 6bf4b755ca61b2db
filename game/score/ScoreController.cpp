/*
 * IncreaseScore drives the flow: it adds the amount, lengthens the combo, picks the step for the
 * next score and refreshes the display, while Update runs the combo window down. The target starts
 * at 0, which any score from 0 up meets, so SetupLevel has to come before scoring. References to
 * labels, images and tweens may be empty; the score is then still counted, just not shown.
 */
#include "game/score/ScoreController.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "game/flow/GameController.h"
#include "game/score/GameTimer.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {
constexpr float PUNCH_SCALE = 1.1f;
constexpr float PUNCH_HALF = 0.1f;   // s, each way
constexpr float BAR_DURATION = 0.2f;  // s
constexpr std::string_view BAR_TWEEN_ID = "ScoreBar";
}  // namespace

void ScoreController::Visit(Engine::SettingsVisitor& v) {
    v.Field("_progressImage", _progressImage);
    v.Field("_scoreText", _scoreText);
    v.Field("_targetScores", _targetScores);
    v.Field("_combos", _combos);
    v.Field("_comboIndicator", _comboIndicator);
    v.Field("_comboTimerImage", _comboTimerImage);
    v.Field("_comboCounterImage", _comboCounterImage);
    v.Field("_comboText", _comboText);
    v.Field("_comboCountText", _comboCountText);
}

void ScoreController::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _gameTimer = c.Resolve<GameTimer>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void ScoreController::Awake() {
    // The neutral step multiplies by 1, so the first score of a combo counts plainly.
    _defaultInfo = ComboInfo{0, 1, 0, Engine::Rgba{0, 0, 0, 0}};
    _currentComboInfo = _defaultInfo;
    if (_combos.empty()) LogError("No combo steps (_combos): every score counts once");
}

void ScoreController::OnEnable() {
    if (_gameController && !_stoppedSub.IsActive())
        _stoppedSub = _gameController->Stopped.Subscribe([this] { OnStopped(); });
    ShowScore();
    RefreshBar();
    EndCombo();
}

void ScoreController::OnDestroy() {
    _stoppedSub.Reset();
    // The tweens run in the tween system, not in this component, so they are ended by hand.
    if (Engine::TweenSystem* tweens = _tweens.Get()) {
        tweens->KillById(BAR_TWEEN_ID);
        if (Engine::Entity* indicator = _comboIndicator.Get()) tweens->KillByTarget(&indicator->GetTransform());
    }
}

void ScoreController::SetupLevel(int level) {
    if (_targetScores.empty()) {
        LogError("No target scores (_targetScores): the level has no target");
        return;
    }
    // With three targets, level 7 gives index 2 and level -1 gives index 0. The empty table has to
    // be turned away first, as the upper bound would be -1, below the lower one.
    int index = std::clamp(level, 0, int(_targetScores.size()) - 1);
    _targetScore = _targetScores[size_t(index)];
    RefreshBar();
}

// The last entry whose Combo does not exceed the count wins, so the table must be in rising order.
// A count below the first entry still gets that entry: with Combo values 2, 5 and 10, a count of 1
// gives the step of 2 and a count of 7 the step of 5.
const ComboInfo& ScoreController::StepFor(int count) const {
    if (_combos.empty()) return _defaultInfo;
    const ComboInfo* step = &_combos.front();
    for (const ComboInfo& c : _combos)
        if (c.Combo <= count) step = &c;
    return *step;
}

void ScoreController::IncreaseScore(int amount) {
    // The step chosen by the previous score applies here; the new one is picked further down. With
    // steps x1 from 1 and x2 from 3, four quick scores of 10 add 10, 10, 10 and 20.
    _score += amount * _currentComboInfo.Multiplier;

    _isOnCombo = true;
    ++_comboCounter;
    _maxCombo = std::max(_maxCombo, _comboCounter);
    if (Engine::Entity* indicator = _comboIndicator.Get(); indicator && !indicator->ActiveSelf() && !_combos.empty()) {
        int smallest = std::min_element(_combos.begin(), _combos.end(), [](const ComboInfo& a, const ComboInfo& b) {
                           return a.Multiplier < b.Multiplier;
                       })->Multiplier;
        if (_comboCounter >= smallest) indicator->SetActive(true);
    }
    Punch();
    _currentComboInfo = StepFor(_comboCounter);
    if (Engine::Label* t = _comboText.Get()) t->SetText("x" + std::to_string(_currentComboInfo.Multiplier));
    if (Engine::UIImage* img = _comboCounterImage.Get()) img->SetColor(_currentComboInfo.IndicatorColor);
    if (Engine::Label* t = _comboCountText.Get()) t->SetText(std::to_string(_comboCounter));
    // Each score refills the window from the step just chosen, so the time limit can change as the
    // combo grows.
    _comboTimer = _currentComboInfo.ComboWindow;

    ShowScore();
    RefreshBar();
    if (_score >= _targetScore) {
        // Time and combo are read before the event goes out, so nothing a listener does can alter
        // the report.
        CompleteLevelInfo info{_score, _gameTimer ? _gameTimer->Timer() : 0.0f, _maxCombo};
        LevelCompleted.Invoke(info);
    }
}

void ScoreController::Update() {
    if (!_isOnCombo) return;
    if (_comboTimer > 0) {
        _comboTimer -= GetTime().DeltaTime();
        float window = _currentComboInfo.ComboWindow;
        if (Engine::UIImage* img = _comboTimerImage.Get()) img->SetFillAmount(window > 0 ? _comboTimer / window : 0);
    }
    // Standing outside the block above, this also ends a combo whose step has a ComboWindow of 0,
    // at the next Update.
    if (_comboTimer <= 0) EndCombo();
}

// Leaves the score and the longest combo alone, as both must outlast a single combo.
void ScoreController::EndCombo() {
    _comboTimer = 0;
    _comboCounter = 0;
    if (Engine::Entity* indicator = _comboIndicator.Get()) indicator->SetActive(false);
    _currentComboInfo = _defaultInfo;
}

// The target is kept, so a new match runs towards the same one until SetupLevel is called.
void ScoreController::OnStopped() {
    _score = 0;
    _maxCombo = 0;
    ShowScore();
    RefreshBar();
    EndCombo();
}

void ScoreController::ShowScore() {
    if (Engine::Label* t = _scoreText.Get()) t->SetText(std::to_string(_score));
}

void ScoreController::RefreshBar() {
    Engine::UIImage* bar = _progressImage.Get();
    if (!bar) return;
    // No target yet: the bar stays empty rather than dividing by zero.
    float fill = _targetScore > 0 ? float(_score) / float(_targetScore) : 0.0f;
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!tweens) {
        bar->SetFillAmount(fill);
        return;
    }
    // Two tweens writing the same fill would fight. The new one starts from whatever the bar
    // shows: at 30 of 120 points it slides to 0.25.
    tweens->KillById(BAR_TWEEN_ID);
    // The tween's functions may be called after the image is gone, so they check a Ref.
    Engine::Ref<Engine::UIImage> ref = bar;
    tweens->To<float>([ref] { return ref ? ref->FillAmount() : 0.0f; },
                      [ref](const float& f) {
                          if (ref) ref->SetFillAmount(f);
                      },
                      fill, BAR_DURATION)
        .SetId(std::string(BAR_TWEEN_ID))
        .KillWith(*bar);
}

void ScoreController::Punch() {
    Engine::Entity* indicator = _comboIndicator.Get();
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!indicator || !tweens) return;
    Engine::Transform& t = indicator->GetTransform();
    tweens->KillByTarget(&t);
    auto& seq = tweens->CreateSequence();
    // Growing to a fixed 1.1 and ending at a fixed 1.0 keeps punches that cut each other short
    // from adding up.
    seq.Append(Engine::TransformTweens::Scale(*tweens, t, PUNCH_SCALE, PUNCH_HALF))
        .Append(Engine::TransformTweens::Scale(*tweens, t, 1.0f, PUNCH_HALF));
    // The target lets KillByTarget find the whole sequence, both at the next punch and in
    // OnDestroy.
    seq.SetTarget(&t);
}

}  // namespace Game
