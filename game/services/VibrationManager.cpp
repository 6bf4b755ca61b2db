/*
 * Puts the player's on/off switch in front of the vibrator. Every pattern goes through Play, which
 * checks the switch and raises Vibrated, whether or not a device can vibrate. Inject must run
 * before Awake, which reads the saved switch from the store; without a store the switch starts on
 * and lasts for this run only.
 */
#include "game/services/VibrationManager.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/device/Haptics.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"

namespace Game {

constexpr float NOPE_GAP = 0.3f;  // s of game time between the two peeks

void VibrationManager::Visit(Engine::SettingsVisitor& v) { v.Field("_peekCooldown", _peekCooldown, Engine::FieldDomain::AtLeast(0)); }

void VibrationManager::Inject(Engine::Container& c) {
    _prefs = c.Resolve<Engine::PrefsStore>();
    _vibration.SetHaptics(c.Resolve<Engine::Haptics>());
}

void VibrationManager::Awake() { _isOn = !_prefs || _prefs->GetInt(IS_ON_STR, 1) == 1; }

void VibrationManager::Mute() {
    if (_prefs) _prefs->SetInt(IS_ON_STR, 0);
    _isOn = false;
}

void VibrationManager::Unmute() {
    if (_prefs) _prefs->SetInt(IS_ON_STR, 1);
    _isOn = true;
}

void VibrationManager::Play(const char* pattern) {
    if (!_isOn) return;
    if (std::string_view(pattern) == "pop") _vibration.VibratePop();
    else _vibration.VibratePeek();
    Vibrated.Invoke(pattern);
}

void VibrationManager::VibratePeek() { Play("peek"); }
void VibrationManager::VibratePop() { Play("pop"); }

void VibrationManager::VibratePeekTimeout() {
    const float now = GetTime().Now();
    // Game time sums frames of float seconds: a gap of exactly the cooldown may read a hair short.
    constexpr float EPSILON = 1e-4f;  // s
    // Refused calls leave the timestamp alone, so steady damage still gives a peek per cooldown.
    // With 0.1 s, a gap of 0.0999 s is enough.
    if (now - _lastPeekTimestamp < _peekCooldown - EPSILON) return;
    VibratePeek();
    _lastPeekTimestamp = now;
}

void VibrationManager::VibrateNope() {
    if (!_isOn) return;
    VibratePeek();
    // The object is passed as a parameter because the coroutine keeps its parameters, while a
    // capture would die with the temporary lambda. The second peek checks the switch again, so
    // muting during the gap silences it.
    StartRoutine([](VibrationManager* self) -> Engine::Routine {
        co_await Engine::WaitSeconds{NOPE_GAP};
        self->VibratePeek();
    }(this));
}

}  // namespace Game
