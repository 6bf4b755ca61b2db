#include "game/services/Vibration.h"

#include "engine/device/Haptics.h"

#include <algorithm>

namespace Game {

void Vibration::Vibrate(int64_t milliseconds) {
    if (HasVibrator() && milliseconds > 0)
        _haptics->Vibrate(1.0f, static_cast<int>(std::min<int64_t>(milliseconds, 60'000)));
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int) {
    // A rumble device plays one stretch at a time: the pattern's first "on" stretch stands for it.
    if (pattern.size() > 1) Vibrate(pattern[1]);
}

bool Vibration::HasVibrator() const { return _haptics && _haptics->HasVibrator(); }

void Vibration::Cancel() {
    if (HasVibrator()) _haptics->Cancel();
}

}  // namespace Game
