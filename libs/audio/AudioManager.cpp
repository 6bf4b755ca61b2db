/*
 * Turns a sound id into one randomly chosen enabled clip and hands it to a pooled player or to the
 * theme controller. Awake has to come first: it merges the table into _audioData, applies the
 * saved switch, then initializes the pool and the theme controller found on the same entity. The
 * play methods share TryFindData and GetDataRandom, and changes of the switch all pass through
 * SetAudioMute.
 */
#include "libs/audio/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/random/PresentationRandom.h"
#include "libs/audio/AudioPlayer.h"
#include "libs/audio/AudioPool.h"
#include "libs/audio/MainThemeController.h"

namespace Velmor::Audio {

void AudioManager::Visit(Engine::SettingsVisitor& v) {
    v.Field("_disableWarnings", _disableWarnings);
    v.Field("_sounds", _sounds);
}

void AudioManager::Install(Engine::Container& container) { container.Bind<AudioManager>(*this); }

void AudioManager::Inject(Engine::Container& container) {
    _prefs = container.Resolve<Engine::PrefsStore>();
    if (auto* audio = container.Resolve<Engine::AudioSystem>()) _audio = Engine::Ref<Engine::AudioSystem>(audio);
}

void AudioManager::Awake() {
    LoadAudioData();
    LoadPrefsData();
    _pool = Engine::Ref<AudioPool>(GetComponent<AudioPool>());
    if (_pool) _pool->Initialize();
    else Warn("no AudioPool on the manager's entity: sound ids cannot play");
    _themeController = Engine::Ref<MainThemeController>(GetComponent<MainThemeController>());
    if (_themeController) _themeController->Initialize();
    else Warn("no MainThemeController on the manager's entity: the theme cannot play");
}

void AudioManager::Warn(const std::string& message) const {
    if (_disableWarnings) LogWarning(message);
}

AudioPool* AudioManager::Pool() const { return _pool.Get(); }
MainThemeController* AudioManager::ThemeController() const { return _themeController.Get(); }

// Two entries "Hit" with 2 and 3 clips become one list of 5, in table order. Clearing first keeps
// a repeated load from doubling the clips.
void AudioManager::LoadAudioData() {
    _audioData.clear();
    for (const AudioData& d : _sounds) {
        auto& list = _audioData[d.Id];
        list.insert(list.end(), d.Clips.begin(), d.Clips.end());
    }
}

// With no store the sound is on, and 1 is also the default passed for the lookup. Only a value of
// exactly 1 means on. The result is applied through SetAudioMute, so loading also raises the event
// and writes the value back.
void AudioManager::LoadPrefsData() {
    _isSoundOn = (_prefs ? _prefs->GetInt(SOUND_ON_PREF_NAME, 1) : 1) == 1;
    SetAudioMute();
}

// The event is raised even if the state did not change, and after the volume is set. A failed save
// only warns: the switch still holds for this run.
void AudioManager::SetAudioMute() {
    if (Engine::AudioSystem* audio = _audio.Get()) audio->SetListenerVolume(_isSoundOn ? 1.0f : 0.0f);
    _soundOnOffSwitched.Invoke(_isSoundOn);
    if (_prefs && !_prefs->SetInt(SOUND_ON_PREF_NAME, _isSoundOn ? 1 : 0))
        Warn("the sound switch could not be saved");
}

void AudioManager::SetIsSoundOn(bool on) {
    _isSoundOn = on;
    SetAudioMute();
}

void AudioManager::SwitchSoundOnOff() {
    _isSoundOn = !_isSoundOn;
    SetAudioMute();
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer is valid until LoadAudioData clears the map.
const std::vector<ClipData>* AudioManager::Clips(std::string_view id) const {
    auto it = _audioData.find(id);
    return it == _audioData.end() ? nullptr : &it->second;
}

const std::vector<ClipData>* AudioManager::TryFindData(std::string_view id) {
    const std::vector<ClipData>* list = Clips(id);
    if (!list) Warn("Can't find data with id '" + std::string(id) + "'");
    return list;
}

// Disabled clips are dropped before the draw, so of 4 clips with 1 disabled the choice is among 3.
// With none left the result is an entry of volume 0, which callers recognize by its empty Clip.
ClipData AudioManager::GetDataRandom(const std::vector<ClipData>& list) {
    std::vector<const ClipData*> enabled;
    for (const ClipData& c : list)
        if (!c.IsDisabled) enabled.push_back(&c);
    if (enabled.empty()) {
        Warn("It seems like there are sounds exist but disabled");
        ClipData none;
        none.Volume = 0;
        return none;
    }
    return *enabled[static_cast<size_t>(Engine::PresentationRandom::Range(0, static_cast<int>(enabled.size())))];
}

void AudioManager::PlayOnce(std::string_view id) {
    if (!_pool) return;
    // The player is taken before the id is looked up, so each failure below must give it back with
    // Delete(0) or it would stay in use.
    AudioPlayer* player = _pool->TrySpawn();
    if (!player) return;  // every player busy: the sound is dropped
    const std::vector<ClipData>* list = TryFindData(id);
    if (!list) {
        player->Delete(0);
        return;
    }
    ClipData clip = GetDataRandom(*list);
    if (!clip.Clip) {
        player->Delete(0);
        return;
    }
    player->PlayOnce(clip);
    _played.Invoke(id);
}

// Unlike PlayOnce this does not raise Played, since the caller decides when to start. If all clips
// of the id are disabled, a player still comes back, loaded with the silent entry.
AudioPlayer* AudioManager::TryGetSoundManaged(std::string_view id) {
    if (!_pool) return nullptr;
    AudioPlayer* player = _pool->Spawn();
    if (!player) return nullptr;
    const std::vector<ClipData>* list = TryFindData(id);
    if (!list) {
        player->Delete(0);
        return nullptr;
    }
    player->LoadData(GetDataRandom(*list));
    return player;
}

void AudioManager::PlayTheme(std::string_view id) {
    // Looked up before the controller is checked, so an unknown id is reported even without one.
    const std::vector<ClipData>* list = TryFindData(id);
    if (!list || !_themeController) return;
    ClipData clip = GetDataRandom(*list);
    if (!clip.Clip) return;
    _themeController->SwitchTheme(clip.Clip.Clip(), clip.Volume);
    _played.Invoke(id);
}

// Clips are compared by name. If "Boss" and "Menu" share a clip the answer is "Boss", because the
// map is walked in key order.
std::string AudioManager::PlayingThemeId() const {
    Engine::AudioSource* source = _themeController ? _themeController->Source() : nullptr;
    if (!source || !source->IsPlaying() || !source->Clip()) return "";
    for (const auto& [id, clips] : _audioData)
        for (const ClipData& c : clips)
            if (c.Clip && c.Clip->Name() == source->Clip()->Name()) return id;
    return "";
}

void AudioManager::StopTheme() {
    if (_themeController) _themeController->Stop();
}

}  // namespace Velmor::Audio
