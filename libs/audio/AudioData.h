#pragma once
// An entry of the sound table: a sound id and its clips. Entries with the same
// id are merged into one list when the manager starts.
#include "libs/audio/ClipData.h"

#include <string>
#include <vector>

namespace Velmor::Audio {

struct AudioData {
    std::string Id;
    std::vector<ClipData> Clips;

    void Visit(Engine::SettingsVisitor& v) {
        v.Field("Id", Id);
        v.Field("Clips", Clips);
    }
};

}  // namespace Velmor::Audio
