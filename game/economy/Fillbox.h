#pragma once
// The progress box that fills a step with every car the player kills or
// assists, over several matches. Its progress (0..1) lives in the prefs store
// and is read from it on every access; the rounds passed are loaded at
// creation. A full box is opened by the screens: ReceiveReward draws from the
// reward rule, counts the round and sets the goal of the next; the caller
// empties the box.
//
// Opening the box is one write: the rounds passed and whatever the reward's
// receiver does to the progress land in the store together.
//
// Stored values that are not numbers, not finite or out of range (progress
// outside 0..1, rounds below 0 or above MAX_ROUNDS) are replaced at creation
// with the default or the clamped value and one warning naming the key.
#include "engine/content/AssetRef.h"
#include "engine/events/Event.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/RewardRule.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class PrefsStore;
}

namespace Game {

class RewardExtractor;

class Fillbox : public Engine::Component {
    WY_COMPONENT(Fillbox)

public:
    struct FillboxInfo {
        int LowerBorder = 0;  // first round this entry applies to
        int Target = 1;       // steps that fill the box
        void Visit(Engine::SettingsVisitor& v);
    };

    static constexpr std::string_view FILLBOX_PREFS = "fillbox_prefs";
    static constexpr std::string_view FILLBOX_PASSED_ROUNDS_PREFS = "fillbox_passed_rounds_prefs";
    static constexpr int MAX_ROUNDS = 1000000;

    /// The progress was written.
    Engine::Event<> ProgressUpdated;
    /// The step count was set anew.
    Engine::Event<> TargetProgressChanged;

    float Progress() const;
    /// Nothing when the value is about the stored one; else stores it clamped to 0..1.
    void SetProgress(float progress);
    int FillTimesToComplete() const { return _fillTimesToComplete; }
    int RoundsPassed() const { return _roundsPassed; }
    int ProgressPretty() const;
    bool IsFull() const { return Progress() == 1.0f; }
    /// The steps done: the integer part of Progress x FillTimesToComplete.
    int Steps() const;

    /// Adds one step.
    void UpdateProgress();
    void Reset() { SetProgress(0); }
    void ReceiveReward();
    /// The step count of the current round: the Target of the last entry
    /// (in table order) whose LowerBorder is at most RoundsPassed; 1 without one.
    int GetCurrentFillboxGoal() const;

    void SetGoalTable(std::vector<FillboxInfo> infos) { _fillboxInfos = std::move(infos); }
    void SetRewardRule(std::shared_ptr<RewardRule> rule) { _rewardRule = Engine::AssetRef<RewardRule>(std::move(rule)); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    void UpdateFillTimesTarget();
    void LoadRounds(Engine::PrefsBatch& repairs);
    void RepairProgress(Engine::PrefsBatch& repairs);

    Engine::AssetRef<RewardRule> _rewardRule;
    std::vector<FillboxInfo> _fillboxInfos;  // ascending LowerBorder
    Engine::Ref<RewardExtractor> _extractor;
    Engine::PrefsStore* _prefs = nullptr;
    int _roundsPassed = 0;
    int _fillTimesToComplete = 5;
    std::optional<Engine::PrefsBatch> _opening;  // the writes of ReceiveReward, while it runs
    std::optional<float> _pendingProgress;        // the progress written into _opening
};

}  // namespace Game
