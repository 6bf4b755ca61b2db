/*
 * Builds the default layout, in which each group has its own volume parameter at 0 dB, a gain of
 * 1.
 */
#include "engine/audio/AudioMixerSettings.h"

namespace Engine {

AudioMixerSettings AudioMixerSettings::Default() {
    AudioMixerSettings s;
    s.Groups = {{"Master", "", "MasterVolume", 0},
                {"Music", "Master", "MusicVolume", 0},
                {"Sfx", "Master", "SfxVolume", 0},
                {"UI", "Master", "UIVolume", 0}};
    return s;
}

}  // namespace Engine
