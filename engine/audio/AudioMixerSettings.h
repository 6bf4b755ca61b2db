#pragma once
// The mixer's layout, a configuration asset ("sounds/mixer.json"):
//   {"asset": "AudioMixerSettings", "Groups": [
//      {"Name": "Master", "Parent": "", "VolumeParameter": "MasterVolume"},
//      {"Name": "Sfx", "Parent": "Master", "VolumeParameter": "SfxVolume"}]}
// Each group's volume is a named parameter in decibels (0 dB = as recorded,
// -80 dB = silent); a group is heard at its own volume times its parents'.
#include "engine/content/Asset.h"
#include "engine/content/SettingsVisitor.h"

#include <string>
#include <vector>

namespace Engine {

struct AudioMixerGroupSettings {
    std::string Name;
    std::string Parent;           // "" for the top group
    std::string VolumeParameter;  // "" when the group's volume is not exposed
    float Volume = 0;             // dB, the parameter's value at start

    void Visit(SettingsVisitor& v) {
        v.Field("Name", Name);
        v.Field("Parent", Parent);
        v.Field("VolumeParameter", VolumeParameter);
        v.Field("Volume", Volume, FieldDomain::AtLeast(0));
    }
};

class AudioMixerSettings : public Asset {
    WY_ASSET(AudioMixerSettings)
public:
    std::vector<AudioMixerGroupSettings> Groups;

    void Visit(SettingsVisitor& v) override { v.Field("Groups", Groups); }

    /// Master, with Music, Sfx and UI under it; volumes MasterVolume, MusicVolume, SfxVolume, UIVolume.
    static AudioMixerSettings Default();
};

}  // namespace Engine
