#include "game/services/GameFreeze.h"

#include "engine/audio/AudioSystem.h"
#include "engine/time/Time.h"

namespace Game {

bool GameFreeze::Hold(Reason reason) {
    if (Holds(reason)) return false;
    if (_held == 0) {
        _scaleBefore = _time.TimeScale();
        _time.SetTimeScale(0);
        if (_audio) _audio->Suspend();
    }
    _held |= static_cast<uint8_t>(reason);
    // Off the screen, real time stands still too: the offers' rings and the ads wait for the player.
    if (reason == Reason::Background) _time.SetPaused(true);
    return true;
}

bool GameFreeze::Release(Reason reason) {
    if (!Holds(reason)) return false;
    _held &= static_cast<uint8_t>(~static_cast<uint8_t>(reason));
    if (reason == Reason::Background) _time.SetPaused(false);
    if (_held == 0) {
        _time.SetTimeScale(_scaleBefore);
        if (_audio) _audio->Resume();
    }
    return true;
}

}  // namespace Game
