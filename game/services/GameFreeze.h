#pragma once
// Stops the game clock and the sound while any reason holds them: the app off
// the screen (which stops real time too, so the offers' rings and the ads
// wait), the pause panel in a match (whose own panel runs on real time). The first hold remembers the time
// scale, stops it and pauses every playing sound; the last release puts both
// back, so a pause that outlives the background (or the other way round)
// keeps the game still until the last one lets go.
#include <cstdint>

namespace Engine {
class AudioSystem;
class Time;
}  // namespace Engine

namespace Game {

class GameFreeze {
public:
    enum class Reason : uint8_t { Background = 1, Pause = 2 };

    GameFreeze(Engine::Time& time, Engine::AudioSystem* audio) : _time(time), _audio(audio) {}

    /// True when this reason was not holding yet.
    bool Hold(Reason reason);
    /// True when this reason was holding.
    bool Release(Reason reason);
    bool Holds(Reason reason) const { return (_held & static_cast<uint8_t>(reason)) != 0; }
    bool Frozen() const { return _held != 0; }

private:
    Engine::Time& _time;
    Engine::AudioSystem* _audio;
    uint8_t _held = 0;
    float _scaleBefore = 1;
};

}  // namespace Game
