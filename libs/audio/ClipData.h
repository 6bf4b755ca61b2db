#pragma once
// One clip of a sound id: the clip, the source volume it plays at, and whether
// it is left out of the random choice.
#include "engine/audio/AudioClipRef.h"
#include "engine/content/SettingsVisitor.h"

namespace Velmor::Audio {

struct ClipData {
    Engine::AudioClipRef Clip;
    float Volume = 1;         // 0..1, the source volume while it plays
    bool IsDisabled = false;  // never chosen

    void Visit(Engine::SettingsVisitor& v) {
        v.Field("Clip", Clip);
        v.Field("Volume", Volume, Engine::FieldDomain::AtLeast(0));
        v.Field("IsDisabled", IsDisabled);
    }
};

}  // namespace Velmor::Audio
