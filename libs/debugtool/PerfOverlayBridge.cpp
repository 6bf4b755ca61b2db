/*
 * Ties the controls of the overlay tab to a PerfOverlay among the entity's children and to the
 * stored preferences. At start a routine runs three steps in a fixed order: build the surface and
 * fill the lists, restore the stored values, then make the controls match. After that a change in
 * a control goes through its handler, which applies the value to the overlay and then saves the
 * whole state. The overlay holds the states and positions, and Save reads them back from it; the
 * enabled flag alone is also kept here, in _isEnabled, and stored from there.
 */
#include "libs/debugtool/PerfOverlayBridge.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "libs/debugtool/PerfOverlay.h"

#include <algorithm>

namespace Velmor::DebugTool {
namespace {

// The index of a name is the number the list reports, the number stored and the enum's value, so
// the order must match MonitorState: "Basic" is index 2, MonitorState::Basic. POSITIONS follows
// OverlayPosition in the same way.
const std::vector<std::string> STATES{"Full", "Text only", "Basic", "Background only", "Off"};
const std::vector<std::string> POSITIONS{"Top right", "Top left", "Bottom right", "Bottom left", "Free"};

// Codes also come from the preferences, so they are clamped before the cast: 7 becomes 4 (Off) and
// -3 becomes 0 (Full). ToPosition turns 9 into 4 (Free).
MonitorState ToState(int code) { return static_cast<MonitorState>(std::clamp(code, 0, 4)); }
OverlayPosition ToPosition(int code) { return static_cast<OverlayPosition>(std::clamp(code, 0, 4)); }

}  // namespace

void PerfOverlayBridge::Visit(Engine::SettingsVisitor& v) {
    v.Field("_usePerfOverlay", _usePerfOverlay);
    v.Field("_fpsDropDown", _fpsDropDown);
    v.Field("_ramDropDown", _ramDropDown);
    v.Field("_audioDropDown", _audioDropDown);
    v.Field("_advanceDropDown", _advanceDropDown);
    v.Field("_modulePosDropDown", _modulePosDropDown);
    v.Field("_advancePosDropDown", _advancePosDropDown);
    v.Field("_enableMode", _enableMode);
    v.Field("_backgroundMode", _backgroundMode);
    v.Field("_perfOverlayIcon", _perfOverlayIcon);
}

void PerfOverlayBridge::Inject(Engine::Container& c) { _prefs = c.Resolve<Engine::PrefsStore>(); }

void PerfOverlayBridge::Awake() { _perfOverlayManager = GetEntity().GetComponentInChildren<PerfOverlay>(true); }

void PerfOverlayBridge::Start() { StartRoutine(InitializeAfterFirstFrame()); }

// The order matters: Load needs the overlay's elements built, and SetVisuals needs both the filled
// lists, whose entries it picks by index, and the restored state.
Engine::Routine PerfOverlayBridge::InitializeAfterFirstFrame() {
    co_await Engine::WaitEndOfFrame{};
    Initialize();
    Load();
    SetVisuals();
}

// The icon follows the setting even when no overlay is found. With the setting off nothing is
// built or listened to, and Load, SetVisuals and Save return early as well.
void PerfOverlayBridge::Initialize() {
    if (_perfOverlayIcon) _perfOverlayIcon->SetActive(_usePerfOverlay);
    if (!_usePerfOverlay) return;
    PerfOverlay* overlay = Overlay();
    if (!overlay) {
        Warn("No performance overlay among the children");
        return;
    }
    overlay->EnableDrawingSurface();
    for (auto* list : {_fpsDropDown.Get(), _ramDropDown.Get(), _audioDropDown.Get(), _advanceDropDown.Get()})
        if (list) list->SetOptions(STATES);
    for (auto* list : {_modulePosDropDown.Get(), _advancePosDropDown.Get()})
        if (list) list->SetOptions(POSITIONS);
    // Attached after the lists are filled, so that a change raised by filling them at start can't
    // reach a handler, and through it Save, before Load has read the stored values.
    Listen();
}

// Starts from an empty list, so a repeated call replaces the subscriptions instead of running each
// handler twice per change. The lambdas capture this, which is why OnDestroy clears them.
void PerfOverlayBridge::Listen() {
    _listeners.clear();
    auto listen = [this](Engine::Dropdown* list, void (PerfOverlayBridge::*handler)(int)) {
        // A control that isn't set in the scene is skipped, so a tab with only some of them still
        // works.
        if (list) _listeners.push_back(list->ValueChanged().Subscribe([this, handler](int v) { (this->*handler)(v); }));
    };
    listen(_fpsDropDown.Get(), &PerfOverlayBridge::OnFpsChanged);
    listen(_ramDropDown.Get(), &PerfOverlayBridge::OnRamChanged);
    listen(_audioDropDown.Get(), &PerfOverlayBridge::OnAudioChanged);
    listen(_advanceDropDown.Get(), &PerfOverlayBridge::OnAdvanceChanged);
    listen(_modulePosDropDown.Get(), &PerfOverlayBridge::OnModulePosChanged);
    listen(_advancePosDropDown.Get(), &PerfOverlayBridge::OnAdvancePosChanged);
    if (_enableMode) _listeners.push_back(_enableMode->ValueChanged().Subscribe([this](bool on) { OnEnableChanged(on); }));
    if (_backgroundMode)
        _listeners.push_back(_backgroundMode->ValueChanged().Subscribe([this](bool on) { OnBackChanged(on); }));
}

// The background key stands for all eight: Save writes them together, so when it is there the
// others are taken to be there too.
void PerfOverlayBridge::Load() {
    PerfOverlay* overlay = Overlay();
    if (!_usePerfOverlay || !overlay || !_prefs) return;
    if (!_prefs->HasKey(BACK_PREFS)) {  // first launch: keep the overlay as it starts, and remember that
        // Save stores _isEnabled rather than asking the overlay. Without this copy the field's
        // initial false would be stored even for an overlay that starts enabled.
        _isEnabled = overlay->OverlayEnabled();
        Save();
        return;
    }
    // These are the plain setters, not the On... handlers, because a handler saves at once: after
    // the first one, Save would write the overlay's starting states over keys not read yet, so a
    // stored frame-rate state of 2 would be lost to 0.
    SwitchBack(_prefs->GetInt(BACK_PREFS) > 0);
    SwitchEnable(_prefs->GetInt(ENABLE_PREFS) > 0);
    SetModulePos(_prefs->GetInt(MODULE_POS_PREFS));
    SetAdvancePos(_prefs->GetInt(ADVANCE_POS_PREFS));
    SetFpsMode(_prefs->GetInt(FPS_PREFS));
    SetRamMode(_prefs->GetInt(RAM_PREFS));
    SetAudioMode(_prefs->GetInt(AUDIO_PREFS));
    SetAdvanceMode(_prefs->GetInt(ADVANCE_PREFS));
}

// Reads the overlay, not the preferences, so the controls are also filled in when Load returned
// early on a first launch or for want of a store.
void PerfOverlayBridge::SetVisuals() {
    PerfOverlay* overlay = Overlay();
    if (!_usePerfOverlay || !overlay) return;
    // The switches are set without raising their change, so OnEnableChanged and OnBackChanged
    // don't run and save.
    if (_enableMode) _enableMode->SetIsOnWithoutNotify(overlay->OverlayEnabled());
    if (_backgroundMode) _backgroundMode->SetIsOnWithoutNotify(overlay->Background());
    // Setting a list's choice raises its change: the handlers are held off while the lists catch up.
    std::vector<Engine::Subscription> held = std::move(_listeners);
    if (_fpsDropDown) _fpsDropDown->SetValue(int(overlay->State(Monitor::Fps)));
    if (_ramDropDown) _ramDropDown->SetValue(int(overlay->State(Monitor::Ram)));
    if (_audioDropDown) _audioDropDown->SetValue(int(overlay->State(Monitor::Audio)));
    if (_advanceDropDown) _advanceDropDown->SetValue(int(overlay->State(Monitor::Advanced)));
    if (_modulePosDropDown) _modulePosDropDown->SetValue(int(overlay->Position(Monitor::Fps)));
    if (_advancePosDropDown) _advancePosDropDown->SetValue(int(overlay->Position(Monitor::Advanced)));
    Listen();
}

// Rewrites all eight keys whichever setting changed. Switches are stored as 1 or 0, the rest as
// enum values that ToState and ToPosition accept on the way back.
void PerfOverlayBridge::Save() {
    PerfOverlay* overlay = Overlay();
    if (!_usePerfOverlay || !overlay || !_prefs) return;
    _prefs->SetInt(BACK_PREFS, overlay->Background() ? 1 : 0);
    _prefs->SetInt(ENABLE_PREFS, _isEnabled ? 1 : 0);
    _prefs->SetInt(FPS_PREFS, int(overlay->State(Monitor::Fps)));
    _prefs->SetInt(RAM_PREFS, int(overlay->State(Monitor::Ram)));
    _prefs->SetInt(AUDIO_PREFS, int(overlay->State(Monitor::Audio)));
    _prefs->SetInt(ADVANCE_PREFS, int(overlay->State(Monitor::Advanced)));
    // The frame-rate monitor speaks for all three small ones, since SetModulePosition moves them
    // together.
    _prefs->SetInt(MODULE_POS_PREFS, int(overlay->Position(Monitor::Fps)));
    _prefs->SetInt(ADVANCE_POS_PREFS, int(overlay->Position(Monitor::Advanced)));
}

// In each handler the comma runs the setter first and Save second. Save reads the overlay back, so
// the reverse order would store the previous value. Picking "Basic" for the frame rate passes 2,
// sets MonitorState::Basic and stores 2.
void PerfOverlayBridge::OnEnableChanged(bool on) { SwitchEnable(on), Save(); }
void PerfOverlayBridge::OnBackChanged(bool on) { SwitchBack(on), Save(); }
void PerfOverlayBridge::OnFpsChanged(int state) { SetFpsMode(state), Save(); }
void PerfOverlayBridge::OnRamChanged(int state) { SetRamMode(state), Save(); }
void PerfOverlayBridge::OnAudioChanged(int state) { SetAudioMode(state), Save(); }
void PerfOverlayBridge::OnAdvanceChanged(int state) { SetAdvanceMode(state), Save(); }
void PerfOverlayBridge::OnModulePosChanged(int position) { SetModulePos(position), Save(); }
void PerfOverlayBridge::OnAdvancePosChanged(int position) { SetAdvancePos(position), Save(); }

// Keeps _isEnabled in step with the overlay; a call straight to SetOverlayEnabled would leave Save
// storing the old flag.
void PerfOverlayBridge::SwitchEnable(bool on) {
    _isEnabled = on;
    if (PerfOverlay* o = Overlay()) o->SetOverlayEnabled(on);
}

void PerfOverlayBridge::SwitchBack(bool on) {
    if (PerfOverlay* o = Overlay()) {
        o->SetBackground(on);
        // SetBackground only records the flag; this applies it to the monitors.
        o->RefreshParameters();
    }
}

// Like the setters below, shared by Load and the change handler, and does nothing without an
// overlay.
void PerfOverlayBridge::SetFpsMode(int state) {
    if (PerfOverlay* o = Overlay()) o->SetState(Monitor::Fps, ToState(state));
}
void PerfOverlayBridge::SetRamMode(int state) {
    if (PerfOverlay* o = Overlay()) o->SetState(Monitor::Ram, ToState(state));
}
void PerfOverlayBridge::SetAudioMode(int state) {
    if (PerfOverlay* o = Overlay()) o->SetState(Monitor::Audio, ToState(state));
}
void PerfOverlayBridge::SetAdvanceMode(int state) {
    if (PerfOverlay* o = Overlay()) o->SetState(Monitor::Advanced, ToState(state));
}
// One choice for the frame-rate, memory and audio monitors; the advanced one is placed on its own
// by SetAdvancePos.
void PerfOverlayBridge::SetModulePos(int position) {
    if (PerfOverlay* o = Overlay()) o->SetModulePosition(ToPosition(position));
}
void PerfOverlayBridge::SetAdvancePos(int position) {
    if (PerfOverlay* o = Overlay()) o->SetAdvancedPosition(ToPosition(position));
}

}  // namespace Velmor::DebugTool
