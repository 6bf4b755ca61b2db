#pragma once
// The ordered list of levels, which one is played next, and the player's
// progress through the list kept in the store ("saved_level_raw": the index
// of the level of the next start, "saved_level_num": levels advanced). Every
// choice is announced with LevelLoaded; the level controller loads it.
#include "engine/content/AssetRef.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "game/flow/Level.h"
#include "libs/debugtool/DebugMarks.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class PrefsStore;
class Label;
}  // namespace Engine

namespace Game {

class ConditionChecker;

enum class LevelRepeatingType { Restart = 0, Last = 1, Random = 2 };
enum class LevelNumRepeatingType { Restart = 0, Count = 1 };

// One per match: the container binds it, and the installer keeps the first
// of a tree (MatchServices::Bind).
class LevelSystem : public Engine::Component {
    WY_COMPONENT(LevelSystem)

public:
    static constexpr std::string_view SAVED_LEVEL_RAW_NUM_PREFIX = "saved_level_raw";
    static constexpr std::string_view SAVED_LEVEL_NUM_PREFIX = "saved_level_num";
    /// Stored numbers above this are damage (and would overflow as play goes on).
    static constexpr int MAX_STORED_LEVEL_NUM = 1'000'000;

    void Visit(Engine::SettingsVisitor& v) override;
    /// The debug panel's buttons: next, previous and the same level again.
    static void DeclareDebugMembers(Velmor::DebugTool::DebugMarks<LevelSystem>& m);
    void Inject(Engine::Container& c) override;
    void Awake() override;

    int LevelNum() const { return _levelNum; }
    std::string LevelNumPretty() const { return std::to_string(_levelNum + 1); }
    int RawLevelNum() const { return _rawLevelNum; }
    int LevelCount() const { return static_cast<int>(_levels.size()); }
    /// Which pass through the levels level `levelNum` (0 the first) belongs to:
    /// 1 for the whole list, then one more for every round the repeating rule
    /// plays again (its window of the last levels, or the whole list).
    int PassOf(int levelNum) const;
    /// The pass of the level being played: a start advances the number, so
    /// this is the pass of the number before it.
    int PlayedPass() const { return PassOf(std::max(0, _levelNum - 1)); }
    /// The level at the raw number (nullptr without levels).
    Level* Current() const;
    /// The level after the current one, past the end by the repeating rule.
    Level* Next() const;

    void IncreaseLevelNum();
    /// Makes level `levelNum` (0 the first) the one the next start plays, and saves it.
    void PlayFrom(int levelNum);
    void LoadLast();
    void LoadNext();
    void LoadPrev();
    void ReloadCurrent();
    void ReloadCurrentFromBeginStage();

    Engine::Event<Level&> LevelLoaded;
    Engine::Event<> LevelNumChanged;

    // Set-up in code (tests, tools); content uses the settings.
    void SetLevels(std::vector<std::shared_ptr<Level>> levels);
    void SetRepeating(LevelRepeatingType levels, LevelNumRepeatingType numbers, int repeatLast);
    void SetDebugLevel(bool enabled, std::shared_ptr<Level> level);
    void SetOnboarding(bool exists, std::shared_ptr<Level> level, ConditionChecker* checker);

private:
    void Initialize();
    void LoadSaving();
    void SaveCurrent();
    void Load(int levelNum);
    void CreateLevel(int level);
    int GetLevelNumByRepeatingType(int nextIndex) const;
    int Window() const;
    void Announce(Level* level, const char* what);

    bool _isOnboardingLevelExists = false;
    Engine::AssetRef<Level> _onboardingLevel;
    Engine::Ref<ConditionChecker> _onboardingChecker;
    bool _isDebugEnabled = false;
    Engine::AssetRef<Level> _debugLevel;
    LevelRepeatingType _levelRepeating = LevelRepeatingType::Restart;
    LevelNumRepeatingType _levelNumRepeating = LevelNumRepeatingType::Count;
    std::vector<Engine::AssetRef<Level>> _levels;
    int _repeatLast = 10;  // levels in the window of the Last rule
    Engine::Ref<Engine::Label> _levelDebugText;

    Engine::PrefsStore* _prefs = nullptr;
    int _rawLevelNum = 0;
    int _levelNum = 0;
};

}  // namespace Game

WY_ENUM(Game::LevelRepeatingType, "Restart", "Last", "Random")
WY_ENUM(Game::LevelNumRepeatingType, "Restart", "Count")
