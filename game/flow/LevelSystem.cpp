/*
 * Decides which level is played and keeps the player's place as two numbers: the index into the
 * list and a running count that can go on past its end. Awake restores both from the store before
 * it copies the levels. Requests to load end in CreateLevel, where the debug level comes before
 * the onboarding level and that before the list, and Announce hands the result to the listeners of
 * LevelLoaded. Moving on with LoadNext saves and reports the new numbers before the level itself
 * is announced.
 */
#include "game/flow/LevelSystem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/random/Random.h"
#include "engine/ui/Label.h"
#include "game/flow/ConditionChecker.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Game {

void LevelSystem::Visit(Engine::SettingsVisitor& v) {
    v.Field("_isOnboardingLevelExists", _isOnboardingLevelExists);
    v.Field("_onboardingLevel", _onboardingLevel);
    v.Field("_onboardingChecker", _onboardingChecker);
    v.Field("_isDebugEnabled", _isDebugEnabled, Engine::FIELD_DEBUG);
    v.Field("_debugLevel", _debugLevel);
    v.Field("_levelRepeating", _levelRepeating);
    v.Field("_levelNumRepeating", _levelNumRepeating);
    v.Field("_levels", _levels);
    v.Field("_repeatLast", _repeatLast);
    v.Field("_levelDebugText", _levelDebugText);
}

void LevelSystem::DeclareDebugMembers(Velmor::DebugTool::DebugMarks<LevelSystem>& m) {
    using namespace Velmor::DebugTool;
    m.Method("LoadNext", &LevelSystem::LoadNext, DTButton("Next Level", true));
    m.Method("LoadPrev", &LevelSystem::LoadPrev, DTButton("Prev Level", true));
    m.Method("ReloadCurrent", &LevelSystem::ReloadCurrent, DTButton("Reload", true));
}

void LevelSystem::Inject(Engine::Container& c) { _prefs = c.Resolve<Engine::PrefsStore>(); }

void LevelSystem::Awake() {
    if (!_prefs) LogWarning("No PrefsStore bound: level progress is not saved");
    if (_levels.empty()) LogError("No levels configured");
    LoadSaving();
    Initialize();
}

void LevelSystem::Initialize() {
    // Run-time copies: nothing done at run time touches the stored assets.
    for (auto& level : _levels)
        if (level) level = Engine::AssetRef<Level>(std::make_shared<Level>(*level));
    _repeatLast = Window();
}

// Limits the setting to the list: 10 with 4 levels gives 4. An empty list gives 0, so callers that
// divide by the window raise it to 1 first.
int LevelSystem::Window() const { return std::max(0, std::min(_repeatLast, LevelCount())); }

int LevelSystem::PassOf(int levelNum) const {
    const int count = LevelCount();
    if (count <= 0 || levelNum < count) return 1;
    // With 5 levels and a Last window of 2, numbers 0 to 4 are pass 1, 5 and 6 are pass 2, and 7
    // gives 2 + 2 / 2 = 3. Random has no fixed round, so it counts the whole list as one.
    const int round = _levelRepeating == LevelRepeatingType::Last ? std::max(1, Window()) : count;
    return 2 + (levelNum - count) / round;
}

namespace {

/// The stored number under key: 0 when missing; empty when the value is not a
/// whole number from 0 to MAX_STORED_LEVEL_NUM (another type, or damaged).
std::optional<int> StoredLevelInt(const Engine::PrefsStore& prefs, std::string_view key) {
    if (!prefs.HasKey(key)) return 0;
    // The two reads differ only in their fallback, so unequal results show that a fallback came
    // back instead of a stored number.
    const int a = prefs.GetInt(key, -1), b = prefs.GetInt(key, -2);
    if (a != b || a < 0 || a > LevelSystem::MAX_STORED_LEVEL_NUM) return std::nullopt;
    return a;
}

}  // namespace

void LevelSystem::LoadSaving() {
    _rawLevelNum = _levelNum = 0;
    if (_prefs) {
        std::optional<int> raw = StoredLevelInt(*_prefs, SAVED_LEVEL_RAW_NUM_PREFIX);
        std::optional<int> num = StoredLevelInt(*_prefs, SAVED_LEVEL_NUM_PREFIX);
        if (raw && num) {
            _rawLevelNum = *raw;
            _levelNum = *num;
        } else {
            // Both start again, so that the arena and the number shown stay a pair.
            LogWarning("Stored '" + std::string(raw ? SAVED_LEVEL_NUM_PREFIX : SAVED_LEVEL_RAW_NUM_PREFIX) +
                       "' is not a level number from 0 to " + std::to_string(MAX_STORED_LEVEL_NUM) +
                       "; level progress starts again from the first level");
            SaveCurrent();
        }
    }
    // The list may be shorter than when the index was stored, so an index past its end goes
    // through the repeating rule.
    if (_rawLevelNum > LevelCount() - 1) _rawLevelNum = GetLevelNumByRepeatingType(_rawLevelNum);
    if (_rawLevelNum < 0) _rawLevelNum = 0;
    LevelNumChanged.Invoke();
}

void LevelSystem::SaveCurrent() {
    if (!_prefs) return;
    // One transaction: a process killed between the two writes would leave the arena one ahead for good.
    if (!_prefs->Apply(Engine::PrefsBatch()
                           .SetInt(SAVED_LEVEL_RAW_NUM_PREFIX, _rawLevelNum)
                           .SetInt(SAVED_LEVEL_NUM_PREFIX, _levelNum)))
        LogWarning("Level progress could not be saved");
}

int LevelSystem::GetLevelNumByRepeatingType(int n) const {
    const int count = LevelCount();
    if (count <= 0) return 0;
    const int w = std::max(1, Window());
    switch (_levelRepeating) {
        // The result lies in the last w indices: with 6 levels and a window of 3, index 6 gives 0
        // + 3 = 3, the first of the window. Adding w before the second remainder keeps a negative
        // n in range too.
        case LevelRepeatingType::Last: return ((n % w) + w) % w + count - w;
        case LevelRepeatingType::Random: return Engine::Random::Range(0, count);
        case LevelRepeatingType::Restart:
        default: return ((n % count) + count) % count;
    }
}

Level* LevelSystem::Current() const {
    if (_rawLevelNum < 0 || _rawLevelNum >= LevelCount()) return nullptr;
    return _levels[static_cast<size_t>(_rawLevelNum)].Get();
}

// Looks ahead without moving or saving the progress.
Level* LevelSystem::Next() const {
    int n = _rawLevelNum + 1;
    if (n > LevelCount() - 1) n = GetLevelNumByRepeatingType(n);
    if (n < 0 || n >= LevelCount()) return nullptr;
    return _levels[static_cast<size_t>(n)].Get();
}

void LevelSystem::IncreaseLevelNum() {
    ++_levelNum;
    ++_rawLevelNum;
    if (_rawLevelNum > LevelCount() - 1) {
        _rawLevelNum = GetLevelNumByRepeatingType(_rawLevelNum);
        // From the last of 3 levels, with both numbers at 2, the Restart rule for levels takes the
        // index from 3 to 0. The running number stays 3 under Count and becomes 3 % 3 = 0
        // otherwise; the count check avoids a remainder by zero.
        if (_levelNumRepeating != LevelNumRepeatingType::Count && LevelCount() > 0) _levelNum %= LevelCount();
    }
    SaveCurrent();  // stored before it is announced
    LevelNumChanged.Invoke();
}

void LevelSystem::LoadLast() { Load(_rawLevelNum); }
void LevelSystem::ReloadCurrent() { Load(_rawLevelNum); }
void LevelSystem::ReloadCurrentFromBeginStage() { Load(_rawLevelNum); }

void LevelSystem::LoadNext() {
    IncreaseLevelNum();
    CreateLevel(_rawLevelNum);
}

// Both numbers stop at 0, so stepping back from the first level plays it again and does not wrap
// to the end.
void LevelSystem::LoadPrev() {
    _rawLevelNum = std::max(_rawLevelNum - 1, 0);
    _levelNum = std::max(_levelNum - 1, 0);
    CreateLevel(_rawLevelNum);
    SaveCurrent();
}

// Sets the progress without loading a level; that takes a later Load call. With 5 levels under
// Restart, number 7 keeps 7 as the running number and gets index 7 % 5 = 2.
void LevelSystem::PlayFrom(int levelNum) {
    _levelNum = std::max(0, levelNum);
    _rawLevelNum = _levelNum > LevelCount() - 1 ? GetLevelNumByRepeatingType(_levelNum) : _levelNum;
    SaveCurrent();  // stored before it is announced
    LevelNumChanged.Invoke();
}

// An index outside the list falls back to the first level.
void LevelSystem::Load(int levelNum) { CreateLevel(levelNum >= 0 && levelNum <= LevelCount() - 1 ? levelNum : 0); }

// A missing level is logged and LevelLoaded is not raised, so listeners can take a reference.
void LevelSystem::Announce(Level* level, const char* what) {
    if (!level) {
        LogError(std::string("No ") + what + " level configured");
        return;
    }
    LevelLoaded.Invoke(*level);
}

void LevelSystem::CreateLevel(int level) {
    // The debug and onboarding levels leave _rawLevelNum alone, so the place in the list survives
    // them.
    if (_isDebugEnabled) return Announce(_debugLevel.Get(), "debug");
    if (_isOnboardingLevelExists) {
        ConditionChecker* checker = _onboardingChecker.Get();
        // Without a checker the onboarding level is skipped and the list is used.
        if (!checker) LogError("Onboarding level enabled without a condition checker");
        else if (checker->CheckCondition()) return Announce(_onboardingLevel.Get(), "onboarding");
    }
    if (LevelCount() == 0) return Announce(nullptr, "regular");
    // Must be set before Current() is called below, since that reads the level at this index.
    _rawLevelNum = level;
    if (Engine::Label* label = _levelDebugText.Get(); label && Current()) label->SetText(Current()->Id());
    Announce(Current(), "regular");
}

void LevelSystem::SetLevels(std::vector<std::shared_ptr<Level>> levels) {
    _levels.clear();
    for (auto& l : levels) _levels.emplace_back(std::move(l));
    if (_rawLevelNum > LevelCount() - 1) _rawLevelNum = GetLevelNumByRepeatingType(_rawLevelNum);
    // The limited window is stored, so one cut to 3 by a short list stays 3 when a longer list
    // follows.
    _repeatLast = Window();
}

void LevelSystem::SetRepeating(LevelRepeatingType levels, LevelNumRepeatingType numbers, int repeatLast) {
    _levelRepeating = levels;
    _levelNumRepeating = numbers;
    _repeatLast = repeatLast;
    _repeatLast = Window();
}

void LevelSystem::SetDebugLevel(bool enabled, std::shared_ptr<Level> level) {
    _isDebugEnabled = enabled;
    _debugLevel = Engine::AssetRef<Level>(std::move(level));
}

void LevelSystem::SetOnboarding(bool exists, std::shared_ptr<Level> level, ConditionChecker* checker) {
    _isOnboardingLevelExists = exists;
    _onboardingLevel = Engine::AssetRef<Level>(std::move(level));
    _onboardingChecker = checker;
}

}  // namespace Game
