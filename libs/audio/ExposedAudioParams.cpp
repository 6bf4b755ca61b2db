/*
 * Carries volume levels between the mixer and the prefs store. Inject must supply both before
 * Start, which copies stored levels into the mixer. From then on the mixer holds the current
 * value: SwitchVolume and IsMute read it from there, and Save copies it back to the store. No
 * level is cached in the component.
 */
#include "libs/audio/ExposedAudioParams.h"

#include "engine/audio/AudioMixer.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/math/Math.h"
#include "engine/prefs/PrefsStore.h"

#include <cmath>

namespace Velmor::Audio {

namespace {
std::string Key(std::string_view param) { return std::string(ExposedAudioParams::PARAM_PREFIX) + std::string(param); }
}  // namespace

void ExposedAudioParams::Visit(Engine::SettingsVisitor& v) { v.Field("_volumeParams", _volumeParams); }

void ExposedAudioParams::Inject(Engine::Container& container) {
    if (auto* mixer = container.Resolve<Engine::AudioMixer>()) _mixer = Engine::Ref<Engine::AudioMixer>(mixer);
    _prefs = container.Resolve<Engine::PrefsStore>();
}

void ExposedAudioParams::Start() {
    if (!_mixer) {
        LogWarning("no AudioMixer is bound: the volumes cannot be restored");
        return;
    }
    // A short list is only a warning: the loop below also stops at the list's end, so a single
    // name is still restored.
    if (_volumeParams.size() < 2)
        LogWarning("_volumeParams needs two parameter names, found " + std::to_string(_volumeParams.size()));
    for (size_t i = 0; i < 2 && i < _volumeParams.size(); ++i) {
        const std::string& name = _volumeParams[i];
        // A name never saved, or a missing store, gives 0 dB, the same level SwitchVolume uses for
        // unmuted.
        float value = _prefs ? _prefs->GetFloat(Key(name), 0.0f) : 0.0f;
        // A damaged or hand-edited store must not blow the speakers (60 dB is a gain of 1000) or mute with NaN.
        if (!std::isfinite(value) || value < Engine::AudioMixer::MIN_DB || value > Engine::AudioMixer::MAX_DB) {
            LogWarning("the stored volume '" + Key(name) + "' = " + std::to_string(value) + " is not a level from " +
                       std::to_string(Engine::AudioMixer::MIN_DB) + " to " + std::to_string(Engine::AudioMixer::MAX_DB) +
                       " dB: ignored");
            // The mixer keeps the level it already has for this parameter, and the next name is
            // still tried.
            continue;
        }
        if (!_mixer->SetFloat(name, value)) LogWarning("the mixer has no parameter '" + name + "'");
    }
}

// Any level other than LOW_VOLUME counts as unmuted, and the level before muting is not
// remembered: -12 goes to -80, and the next call gives 0. An unknown parameter changes and saves
// nothing.
void ExposedAudioParams::SwitchVolume(std::string_view param) {
    Engine::AudioMixer* mixer = _mixer.Get();
    float value = 0;
    if (!mixer || !mixer->GetFloat(param, value)) return;
    mixer->SetFloat(param, Engine::Math::Approximately(value, LOW_VOLUME) ? 0.0f : LOW_VOLUME);
    Save();
}

// Without a mixer, or for a parameter it does not know, the answer is false.
bool ExposedAudioParams::IsMute(std::string_view param) const {
    float value = 0;
    return _mixer && _mixer->GetFloat(param, value) && Engine::Math::Approximately(value, LOW_VOLUME);
}

void ExposedAudioParams::SetParamVolume(std::string_view paramName, float volume) {
    if (_mixer) _mixer->SetFloat(paramName, volume);
}

// Writes every listed parameter, not just the one switched, so a level set earlier through
// SetParamVolume is stored here too. A parameter missing from _volumeParams is never stored.
void ExposedAudioParams::Save() {
    if (!_mixer || !_prefs) return;
    for (const std::string& name : _volumeParams) {
        float value = 0;
        if (_mixer->GetFloat(name, value) && !_prefs->SetFloat(Key(name), value))
            LogWarning("the volume '" + name + "' could not be saved");
    }
}

}  // namespace Velmor::Audio
