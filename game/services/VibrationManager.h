#pragma once
// The game's vibration switch, kept in the store under "IsVibrationOn" (1 on,
// anything else off; on by default). When on it plays the vibration patterns:
// a peek when a zombie dies and, at most every 0.1 s of game time, when a car
// takes damage; a pop when a car is crushed.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/services/Vibration.h"

#include <string>

namespace Engine {
class PrefsStore;
}

namespace Game {

class VibrationManager : public Engine::Component {
    WY_COMPONENT(VibrationManager)

public:
    static constexpr const char* IS_ON_STR = "IsVibrationOn";

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { on ? Unmute() : Mute(); }
    void Switch() { _isOn ? Mute() : Unmute(); }
    void Mute();
    void Unmute();

    void VibratePeek();
    /// A peek unless one was asked for less than the cooldown ago (the gap restarts even when off).
    void VibratePeekTimeout();
    void VibratePop();
    /// A peek now and another 0.3 s of game time later.
    void VibrateNope();

    /// Each pattern played ("peek", "pop"), for the trace.
    Engine::Event<const std::string&> Vibrated;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    void Play(const char* pattern);

    bool _isOn = true;
    float _lastPeekTimestamp = 0;  // s of game time
    float _peekCooldown = 0.1f;    // s
    Engine::PrefsStore* _prefs = nullptr;
    Vibration _vibration;
};

}  // namespace Game
