#pragma once
// The debug panel's window: one bar per edge and the full panel. It keeps
// its mode and edge in the store ("LastScreenMode", "LastScreenPlace") and
// reopens in them; closing a full panel goes back to the last bar mode.
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "libs/debugtool/DebugToolBehaviour.h"
#include "libs/debugtool/ScreenMode.h"

#include <string_view>

namespace Engine {
class PrefsStore;
}

namespace Velmor::DebugTool {

class View;
class MainView;
class FullView;

class Window : public DebugToolBehaviour {
    WY_COMPONENT(Window)
public:
    static constexpr std::string_view LAST_SCREEN_MODE_STR = "LastScreenMode";
    static constexpr std::string_view LAST_SCREEN_PLACE_STR = "LastScreenPlace";

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;

    /// Hides the other views and takes the stored mode and edge (called by the tool at start).
    void Initialize();
    void SwitchMode(ScreenMode mode);
    void SwitchPlacing(ScreenPlacing placing);
    /// Minimal → Hided.
    void SwitchModeUp();
    /// Hided → Minimal.
    void SwitchModeDown();
    /// Puts widgets made since the bar was shown onto it.
    void RefreshWidgets();
    /// Back to the default edge and mode.
    void RestoreView();

    ScreenMode CurrentScreenMode() const { return _currentScreenMode; }
    ScreenPlacing CurrentScreenPlacing() const { return _currentScreenPlacing; }
    ScreenMode SavedScreenMode() const { return _savedScreenMode; }
    MainView* CurrentMainView() const { return _mainView.Get(); }
    MainView* BarOf(ScreenPlacing placing) const;
    FullView* GetFullView() const { return _fullView.Get(); }

    /// After every change of mode or edge.
    Engine::Event<ScreenMode, ScreenPlacing> Changed;

private:
    static bool IsDefined(ScreenMode mode) { return mode >= ScreenMode::Hided && mode <= ScreenMode::Full; }
    static bool IsDefined(ScreenPlacing p) { return p >= ScreenPlacing::Up && p <= ScreenPlacing::Right; }

    Engine::Ref<MainView> _upMainView, _downMainView, _leftMainView, _rightMainView;
    Engine::Ref<FullView> _fullView;
    ScreenPlacing _placingByDefault = ScreenPlacing::Up;
    ScreenMode _screenModeByDefault = ScreenMode::Minimal;

    ScreenMode _currentScreenMode = ScreenMode::Minimal;
    ScreenPlacing _currentScreenPlacing = ScreenPlacing::Up;
    ScreenMode _savedScreenMode = ScreenMode::Minimal;
    Engine::Ref<MainView> _mainView;
    Engine::PrefsStore* _prefs = nullptr;
};

}  // namespace Velmor::DebugTool
