#pragma once
// A named sound group of the middleware ("Crash", "Skid" ...): one or more
// variations, one of which is chosen at random each time the group plays.
#include "engine/audio/AudioClipRef.h"
#include "engine/content/SettingsVisitor.h"

#include <string>
#include <vector>

namespace Engine {

struct SoundVariation {
    AudioClipRef Clip;
    float Volume = 1;  // 0..1, times the group's and the caller's volume

    void Visit(SettingsVisitor& v) {
        v.Field("Clip", Clip);
        v.Field("Volume", Volume, FieldDomain::AtLeast(0));
    }
};

struct SoundGroup {
    std::string Name;
    std::string Bus = "Sfx";  // mixer group the group's voices play through
    bool Loop = false;        // loops until stopped (engines, skids, saws)
    float Volume = 1;         // 0..1
    int MaxVoices = 8;        // voices of this group at once; further plays are dropped
    float MinDistance = 10;   // units: heard at full volume up to here (3D)
    float MaxDistance = 200;  // units: no quieter beyond here (3D)
    std::vector<SoundVariation> Variations;

    void Visit(SettingsVisitor& v) {
        v.Field("Name", Name);
        v.Field("Bus", Bus);
        v.Field("Loop", Loop);
        v.Field("Volume", Volume, FieldDomain::AtLeast(0));
        v.Field("MaxVoices", MaxVoices, FieldDomain::AtLeast(0).AtMost(256));
        v.Field("MinDistance", MinDistance, FieldDomain::AtLeast(0));
        v.Field("MaxDistance", MaxDistance, FieldDomain::AtLeast(0));
        v.Field("Variations", Variations);
    }
};

}  // namespace Engine
