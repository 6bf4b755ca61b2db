#pragma once
// Named sounds (sound ids) from a table of clips, played through the pool of
// players on its entity; the looping theme through the MainThemeController on
// its entity; and the global sound switch, persisted under "IsSoundOn" and
// applied as the listener volume (1 on, 0 off).
//
// It binds itself in the container it is built with (Install), so other
// components find it in Inject: container.Resolve<Velmor::Audio::AudioManager>().
//
// Settings: _disableWarnings false (warnings are written only when it is
// true), _sounds (the table: [{"Id": "Coin", "Clips": [{"Clip":
// "sounds/coin.wav", "Volume": 1, "IsDisabled": false}]}]).
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "libs/audio/AudioData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSystem;
class PrefsStore;
}  // namespace Engine

namespace Velmor::Audio {

class AudioPlayer;
class AudioPool;
class MainThemeController;

class AudioManager : public Engine::Component {
    WY_COMPONENT(AudioManager)
public:
    static constexpr std::string_view SOUND_ON_PREF_NAME = "IsSoundOn";

    void Visit(Engine::SettingsVisitor& v) override;
    void Install(Engine::Container& container) override;
    void Inject(Engine::Container& container) override;
    void Awake() override;

    /// One random enabled clip of the id, once; dropped when every player is busy.
    void PlayOnce(std::string_view id);
    void PlayTheme(std::string_view id);
    void StopTheme();
    /// A player loaded with a random clip of the id (the pool grows when needed),
    /// or nullptr for an unknown id. The caller plays, stops and deletes it.
    AudioPlayer* TryGetSoundManaged(std::string_view id);
    void SwitchSoundOnOff();
    bool IsSoundOn() const { return _isSoundOn; }
    void SetIsSoundOn(bool on);

    /// Raised with the new state whenever the switch is applied.
    Engine::Event<bool>& SoundOnOffSwitched() { return _soundOnOffSwitched; }
    /// Raised with the id whenever one of its clips starts (PlayOnce, PlayTheme), so
    /// that a headless run can tell what a player would hear.
    Engine::Event<std::string_view>& Played() { return _played; }
    /// The id of the theme playing now (looked up by its clip), or "" when none plays.
    std::string PlayingThemeId() const;

    /// The sound table; takes effect at creation (for managers built in code).
    void SetSounds(std::vector<AudioData> sounds) { _sounds = std::move(sounds); }
    void SetDisableWarnings(bool on) { _disableWarnings = on; }
    AudioPool* Pool() const;
    MainThemeController* ThemeController() const;
    /// The merged clips of an id (nullptr when unknown); no warning.
    const std::vector<ClipData>* Clips(std::string_view id) const;

private:
    void LoadAudioData();
    void LoadPrefsData();
    void SetAudioMute();
    const std::vector<ClipData>* TryFindData(std::string_view id);
    ClipData GetDataRandom(const std::vector<ClipData>& list);
    void Warn(const std::string& message) const;

    bool _disableWarnings = false;
    std::vector<AudioData> _sounds;
    Engine::Ref<AudioPool> _pool;
    Engine::Ref<MainThemeController> _themeController;
    bool _isSoundOn = true;
    std::map<std::string, std::vector<ClipData>, std::less<>> _audioData;
    Engine::Event<bool> _soundOnOffSwitched;
    Engine::Event<std::string_view> _played;
    Engine::PrefsStore* _prefs = nullptr;
    Engine::Ref<Engine::AudioSystem> _audio;
};

}  // namespace Velmor::Audio
