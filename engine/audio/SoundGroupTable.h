#pragma once
// The middleware's sound groups, a configuration asset ("sounds/sound-groups.json"):
//   {"asset": "SoundGroupTable", "Groups": [{"Name": "Crash", "Bus": "Sfx",
//     "Variations": [{"Clip": "sounds/crash_1.wav", "Volume": 1}]}]}
#include "engine/audio/SoundGroup.h"
#include "engine/content/Asset.h"

#include <vector>

namespace Engine {

class SoundGroupTable : public Asset {
    WY_ASSET(SoundGroupTable)
public:
    std::vector<SoundGroup> Groups;

    void Visit(SettingsVisitor& v) override { v.Field("Groups", Groups); }
};

}  // namespace Engine
