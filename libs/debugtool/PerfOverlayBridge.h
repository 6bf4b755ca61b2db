#pragma once
// The panel's overlay tab: two switches (overlay on, background on) and six
// lists (the state of each monitor, the corner of the small monitors and of
// the advanced one). Every change reaches the overlay at once and the whole
// overlay state is stored under the "DT_" keys, to be restored at the next launch.
#include "engine/events/Subscription.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "libs/debugtool/DebugToolBehaviour.h"

#include <string_view>
#include <vector>

namespace Engine {
class Dropdown;
class PrefsStore;
class Toggle;
}  // namespace Engine

namespace Velmor::DebugTool {

class PerfOverlay;

class PerfOverlayBridge : public DebugToolBehaviour {
    WY_COMPONENT(PerfOverlayBridge)
public:
    static constexpr std::string_view BACK_PREFS = "DT_back_prefs";
    static constexpr std::string_view ENABLE_PREFS = "DT_enable_prefs";
    static constexpr std::string_view FPS_PREFS = "DT_fps_prefs";
    static constexpr std::string_view RAM_PREFS = "DT_ram_prefs";
    static constexpr std::string_view AUDIO_PREFS = "DT_audio_prefs";
    static constexpr std::string_view ADVANCE_PREFS = "DT_advance_prefs";
    static constexpr std::string_view MODULE_POS_PREFS = "DT_module_pos_prefs";
    static constexpr std::string_view ADVANCE_POS_PREFS = "DT_advance_pos_prefs";

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _listeners.clear(); }

    void Initialize();
    void Load();
    void Save();
    void SetVisuals();

    void OnEnableChanged(bool on);
    void OnBackChanged(bool on);
    void OnFpsChanged(int state);
    void OnRamChanged(int state);
    void OnAudioChanged(int state);
    void OnAdvanceChanged(int state);
    void OnModulePosChanged(int position);
    void OnAdvancePosChanged(int position);

    void SwitchEnable(bool on);
    void SwitchBack(bool on);
    void SetFpsMode(int state);
    void SetRamMode(int state);
    void SetAudioMode(int state);
    void SetAdvanceMode(int state);
    void SetModulePos(int position);
    void SetAdvancePos(int position);

    PerfOverlay* Overlay() const { return _perfOverlayManager.Get(); }

private:
    Engine::Routine InitializeAfterFirstFrame();
    void Listen();

    bool _usePerfOverlay = true;
    Engine::Ref<Engine::Dropdown> _fpsDropDown, _ramDropDown, _audioDropDown, _advanceDropDown;
    Engine::Ref<Engine::Dropdown> _modulePosDropDown, _advancePosDropDown;
    Engine::Ref<Engine::Toggle> _enableMode, _backgroundMode;
    Engine::Ref<Engine::Entity> _perfOverlayIcon;
    Engine::Ref<PerfOverlay> _perfOverlayManager;
    bool _isEnabled = false;
    Engine::PrefsStore* _prefs = nullptr;
    std::vector<Engine::Subscription> _listeners;
};

}  // namespace Velmor::DebugTool
