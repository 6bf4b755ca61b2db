/*
 * Keeps the progress of a box and turns the count of opened boxes into the number of steps the
 * next one takes. Awake loads that count first, repairs bad stored values, then derives the step
 * count from it. After that, steps arrive through UpdateProgress and SetProgress, and
 * ReceiveReward opens a batch that SetProgress writes into for as long as the draw runs.
 */
#include "game/economy/Fillbox.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/economy/RewardExtractor.h"
#include "libs/currency/Currency.h"

#include <algorithm>
#include <cmath>

namespace Game {

void Fillbox::FillboxInfo::Visit(Engine::SettingsVisitor& v) {
    v.Field("LowerBorder", LowerBorder, Engine::FieldDomain::AtLeast(0));
    v.Field("Target", Target, Engine::FieldDomain::AtLeast(1));
}

void Fillbox::Visit(Engine::SettingsVisitor& v) {
    v.Field("_rewardRule", _rewardRule);
    v.Field("_fillboxInfos", _fillboxInfos);
}

void Fillbox::Inject(Engine::Container& c) {
    _extractor = c.Resolve<RewardExtractor>();
    _prefs = c.Resolve<Engine::PrefsStore>();
}

void Fillbox::Awake() {
    if (!_prefs) LogError("No PrefsStore bound: the fillbox keeps nothing");
    for (size_t i = 0; i < _fillboxInfos.size(); ++i)
        if (_fillboxInfos[i].Target < 1)
            LogWarning("Goal entry " + std::to_string(i) + " has a target of " + std::to_string(_fillboxInfos[i].Target) +
                       "; a box needs at least 1 step");
    // Both loaders add to one batch, so the repairs are saved by a single Apply, and good values
    // cause no write.
    Engine::PrefsBatch repairs;
    LoadRounds(repairs);
    RepairProgress(repairs);
    if (_prefs && !repairs.Empty() && !_prefs->Apply(repairs)) LogError("Could not save the repaired values");
    UpdateFillTimesTarget();
}

void Fillbox::LoadRounds(Engine::PrefsBatch& repairs) {
    _roundsPassed = 0;
    // A missing key means no box was opened yet: the count stays 0, with no warning and no write.
    if (!_prefs || !_prefs->HasKey(FILLBOX_PASSED_ROUNDS_PREFS)) return;
    const std::string key(FILLBOX_PASSED_ROUNDS_PREFS);
    const auto number = _prefs->GetNumber(key);
    const bool isInt = _prefs->TypeOf(key) == Engine::PrefsStore::ValueType::Int;
    if (!number || std::isnan(*number)) {
        LogWarning("Stored value under '" + key + "' is not a number; starting at round 0");
    } else {
        // Clamped before the cast, since converting a double outside the range of int is
        // undefined. 2.7 becomes 2, -3 becomes 0 and infinity becomes MAX_ROUNDS.
        const double clamped = std::clamp(std::trunc(*number), 0.0, static_cast<double>(MAX_ROUNDS));
        _roundsPassed = static_cast<int>(clamped);
        // The type counts as well as the value: 3.0 stored as a float goes on to be rewritten as
        // an int.
        if (isInt && clamped == *number) return;
        LogWarning("Stored value under '" + key + "' is " + std::to_string(*number) + ", expected a whole number in 0.." +
                   std::to_string(MAX_ROUNDS) + "; starting at round " + std::to_string(_roundsPassed));
    }
    repairs.SetInt(key, _roundsPassed);
}

void Fillbox::RepairProgress(Engine::PrefsBatch& repairs) {
    if (!_prefs || !_prefs->HasKey(FILLBOX_PREFS)) return;
    const std::string key(FILLBOX_PREFS);
    const auto number = _prefs->GetNumber(key);
    const bool isFloat = _prefs->TypeOf(key) == Engine::PrefsStore::ValueType::Float;
    float repaired = 0;
    if (number && !std::isnan(*number)) {
        repaired = static_cast<float>(std::clamp(*number, 0.0, 1.0));
        // A 1 stored as an int is in range but still rewritten as a float; 1.5 is rewritten as 1.
        if (isFloat && repaired == *number) return;
    }
    LogWarning("Stored value under '" + key + "' is " +
               (number ? std::to_string(*number) : std::string("not a number")) + ", expected a progress in 0..1; starting at " +
               std::to_string(repaired));
    repairs.SetFloat(key, repaired);
}

float Fillbox::Progress() const {
    // During an opening the store still holds the old progress, so the value waiting in the batch
    // goes first.
    if (_pendingProgress) return *_pendingProgress;
    return _prefs ? _prefs->GetFloat(FILLBOX_PREFS, 0.0f) : 0.0f;
}

void Fillbox::SetProgress(float progress) {
    if (Velmor::Currency::Currency::Approximately(progress, Progress())) return;
    if (!_prefs) return;
    // std::clamp would let NaN through, so it is turned into an empty box beforehand.
    const float clamped = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (_opening) {
        _opening->SetFloat(FILLBOX_PREFS, clamped);
        _pendingProgress = clamped;
    } else if (!_prefs->SetFloat(FILLBOX_PREFS, clamped)) {
        LogError("Could not save the progress");
    }
    // During an opening this fires before the batch is applied; listeners still read the new
    // value, through _pendingProgress.
    ProgressUpdated.Invoke();
}

int Fillbox::ProgressPretty() const { return static_cast<int>(std::lround(Progress() * 100)); }

int Fillbox::Steps() const { return static_cast<int>(Progress() * static_cast<float>(_fillTimesToComplete)); }

// With 5 steps each call adds 0.2; the clamp in SetProgress stops a step beyond full.
void Fillbox::UpdateProgress() { SetProgress(Progress() + 1.0f / static_cast<float>(_fillTimesToComplete)); }

void Fillbox::ReceiveReward() {
    // A nested call would replace the open batch and lose the writes already in it.
    if (_opening) return LogError("ReceiveReward called while the box is being opened");
    // The skin the box gives, the emptied box and the round it counts land together:
    // a crash in between never leaves the skin owned and the box still full.
    Engine::PrefsTransaction together(_prefs);
    // Has to exist before the draw, because a receiver that empties the box during it must write
    // here and not straight to the store.
    _opening.emplace();
    if (_extractor && _rewardRule) _extractor->GenerateReward(*_rewardRule);
    else LogError(_rewardRule ? "No reward extractor: the box gives nothing" : "No reward rule: the box gives nothing");
    ++_roundsPassed;
    _opening->SetInt(FILLBOX_PASSED_ROUNDS_PREFS, _roundsPassed);
    const bool applied = !_prefs || _prefs->Apply(*_opening);
    if (!together.Commit() || !applied) LogError("Could not save the opened box");
    // Dropped only after Apply, so that Progress goes back to reading a store that has the new
    // value.
    _opening.reset();
    _pendingProgress.reset();
    // Comes last: the goal depends on the raised round count, and listeners of
    // TargetProgressChanged find the opening finished.
    UpdateFillTimesTarget();
}

int Fillbox::GetCurrentFillboxGoal() const {
    int goal = 1;
    // No early exit, so the last match wins, which is why the table ascends. With entries (0, 3)
    // and (2, 5), round 1 gives 3 and round 2 gives 5.
    for (const auto& info : _fillboxInfos)
        if (info.LowerBorder <= _roundsPassed) goal = info.Target;
    return goal;
}

void Fillbox::UpdateFillTimesTarget() {
    // A goal below 1 would make a step infinite; such a table is reported at creation.
    _fillTimesToComplete = std::max(1, GetCurrentFillboxGoal());
    TargetProgressChanged.Invoke();
}

}  // namespace Game
