/*
 * Makes the debug tool known to the engine in two steps. First each component class is registered
 * by type, then the methods that scene entries call are registered under a string name together
 * with their class. Plain types such as SubView and FrameStats are held by components and so have
 * no entry.
 */
#include "libs/debugtool/DebugToolTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiOperations.h"
#include "libs/debugtool/ButtonBinder.h"
#include "libs/debugtool/ButtonWidget.h"
#include "libs/debugtool/CloseFullScreenButton.h"
#include "libs/debugtool/CommonBinder.h"
#include "libs/debugtool/DebugTool.h"
#include "libs/debugtool/DebugToolAttributesLoader.h"
#include "libs/debugtool/DragHandler.h"
#include "libs/debugtool/FullView.h"
#include "libs/debugtool/MainView.h"
#include "libs/debugtool/PerfOverlay.h"
#include "libs/debugtool/PerfOverlayBridge.h"
#include "libs/debugtool/PlacingSwitcherToggle.h"
#include "libs/debugtool/RangeBinder.h"
#include "libs/debugtool/RangeWidget.h"
#include "libs/debugtool/ScrollRectSnapping.h"
#include "libs/debugtool/ScrollViewLoader.h"
#include "libs/debugtool/SwitchPanelButton.h"
#include "libs/debugtool/SwitchScreenModeButton.h"
#include "libs/debugtool/ToggleBinder.h"
#include "libs/debugtool/ToggleWidget.h"
#include "libs/debugtool/WidgetWrapper.h"
#include "libs/debugtool/Window.h"
#include "libs/debugtool/WipeAllDataAndQuit.h"

namespace Velmor::DebugTool {

void RegisterDebugToolTypes(Engine::ComponentRegistry& r) {
    // A new component of the tool needs its own line in this list; including its header alone
    // registers nothing.
    r.RegisterComponent<DebugTool>();
    r.RegisterComponent<DebugToolAttributesLoader>();
    r.RegisterComponent<Window>();
    r.RegisterComponent<FullView>();
    r.RegisterComponent<MainView>();
    r.RegisterComponent<ButtonWidget>();
    r.RegisterComponent<ToggleWidget>();
    r.RegisterComponent<RangeWidget>();
    r.RegisterComponent<WidgetWrapper>();
    r.RegisterComponent<CommonBinder>();
    r.RegisterComponent<ButtonBinder>();
    r.RegisterComponent<ToggleBinder>();
    r.RegisterComponent<RangeBinder>();
    r.RegisterComponent<WipeAllDataAndQuit>();
    r.RegisterComponent<DragHandler>();
    r.RegisterComponent<SwitchScreenModeButton>();
    r.RegisterComponent<CloseFullScreenButton>();
    r.RegisterComponent<SwitchPanelButton>();
    r.RegisterComponent<PlacingSwitcherToggle>();
    r.RegisterComponent<ScrollRectSnapping>();
    r.RegisterComponent<ScrollViewLoader>();
    r.RegisterComponent<PerfOverlayBridge>();
    r.RegisterComponent<PerfOverlay>();

    // What the panel's own scene entries call.
    Engine::UiOperations::Register<Window>("RestoreView", &Window::RestoreView);
    // The string is data and the compiler does not match it to the method, so renaming the method
    // leaves the name used by scenes unchanged. These two are also called directly, by
    // DragHandler.
    Engine::UiOperations::Register<Window>("SwitchModeUp", &Window::SwitchModeUp);
    Engine::UiOperations::Register<Window>("SwitchModeDown", &Window::SwitchModeDown);
    // Registered on the bridge rather than on PerfOverlay, so entries must target an entity
    // carrying the bridge.
    Engine::UiOperations::Register<PerfOverlayBridge>("OnEnableChanged", &PerfOverlayBridge::OnEnableChanged);
    Engine::UiOperations::Register<PerfOverlayBridge>("OnBackChanged", &PerfOverlayBridge::OnBackChanged);
}

}  // namespace Velmor::DebugTool
