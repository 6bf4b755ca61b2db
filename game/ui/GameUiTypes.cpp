/*
 * Makes the game's UI classes known to the engine in one call. Component types go into the
 * registry the caller passes in, while the methods that can be reached by name go through static
 * UiOperations calls, and one class also goes to the debug tool's MarkedMembers. The classes come
 * in three groups, with a group's components registered ahead of its operations. The headers above
 * are needed in full, because the templates are instantiated here with the classes and the
 * addresses of their methods.
 */
#include "game/ui/GameUiTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiOperations.h"
#include "game/ui/MatchReport.h"
#include "game/ui/UICircleTimer.h"
#include "game/ui/UIClickable.h"
#include "game/ui/UICurrencySliderUpdater.h"
#include "game/ui/UICurrencyUpdater.h"
#include "game/ui/UIDeathView.h"
#include "game/ui/UIDividedSlider.h"
#include "game/ui/UIFillbox.h"
#include "game/ui/UIKillCounter.h"
#include "game/ui/UIKillPopup.h"
#include "game/ui/UILevel.h"
#include "game/ui/UIMatchProgress.h"
#include "game/ui/UIMovableElement.h"
#include "game/ui/UIStartCounter.h"
#include "game/ui/UIScalableElement.h"
#include "game/ui/UIShakingElement.h"
#include "game/ui/UITrailEffect.h"
#include "game/ui/UITutorAndRun.h"
#include "game/ui/UIMatchHud.h"
#include "game/ui/UIMenuView.h"
#include "game/ui/UIPrivacyView.h"
#include "game/ui/UIExitPrompt.h"
#include "game/ui/UIPauseMenu.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UIScreenshot.h"
#include "game/ui/UISettingToggle.h"
#include "game/ui/MenuBackdrop.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIAfterChestsReward.h"
#include "game/ui/UIBestRewardFX.h"
#include "game/ui/UIChestElement.h"
#include "game/ui/UIChestView.h"
#include "game/ui/UIChestsView.h"
#include "game/ui/UILevelCompleted.h"
#include "game/ui/UIRewardExtraction.h"
#include "game/ui/UIRewardPopUp.h"
#include "libs/debugtool/DebugMarks.h"

namespace Game {

// A new UI component needs its header included above and a RegisterComponent line here; a method
// to be called by name needs an UiOperations line as well. The registry is used during the call
// and not kept by this function.
void RegisterGameUiTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<MatchReport>();
    r.RegisterComponent<UIMenuView>();
    r.RegisterComponent<UIMatchHud>();
    r.RegisterComponent<UIDeathView>();
    r.RegisterComponent<UIMovableElement>();
    r.RegisterComponent<UIScalableElement>();
    r.RegisterComponent<UIShakingElement>();
    r.RegisterComponent<UITrailEffect>();
    r.RegisterComponent<UIClickable>();
    r.RegisterComponent<UICircleTimer>();
    r.RegisterComponent<UIStartCounter>();
    r.RegisterComponent<UIKillCounter>();
    r.RegisterComponent<UIKillPopup>();
    r.RegisterComponent<UILevel>();
    r.RegisterComponent<UIMatchProgress>();
    r.RegisterComponent<UIFillbox>();
    r.RegisterComponent<UICurrencyUpdater>();
    r.RegisterComponent<UICurrencySliderUpdater>();
    r.RegisterComponent<UIDividedSlider>();
    r.RegisterComponent<UITutorAndRun>();
    // An operation pairs a class and a text name with a member function. The compiler checks the
    // pointer but not the text, so renaming a method breaks the build here while a changed string
    // goes unnoticed; whatever refers to the operation by name has to change with it.
    Engine::UiOperations::Register<UICircleTimer>("DebugStartTimer", &UICircleTimer::DebugStartTimer);
    Engine::UiOperations::Register<UICircleTimer>("StopTimer", &UICircleTimer::StopTimer);
    Engine::UiOperations::Register<UIDeathView>("LeaveMatch", &UIDeathView::LeaveMatch);
    Engine::UiOperations::Register<UIDeathView>("TakeSecondChance", &UIDeathView::TakeSecondChance);
    Engine::UiOperations::Register<UIDeathView>("HandleViewShow", &UIDeathView::HandleViewShow);
    Engine::UiOperations::Register<UIDeathView>("Receive", &UIDeathView::Receive);
    Engine::UiOperations::Register<UIFillbox>("OnUseClick", &UIFillbox::OnUseClick);
    Engine::UiOperations::Register<UICurrencyUpdater>("Shake", &UICurrencyUpdater::Shake);
    // Second group: settings, prompts, pause and screenshot, plus the menu backdrop, which has no
    // operations of its own here.
    r.RegisterComponent<UISettings>();
    r.RegisterComponent<MenuBackdrop>();
    r.RegisterComponent<UISettingToggle>();
    r.RegisterComponent<UIRateUs>();
    r.RegisterComponent<UIPrivacyView>();
    r.RegisterComponent<UIExitPrompt>();
    r.RegisterComponent<UIPauseMenu>();
    r.RegisterComponent<UIScreenshot>();
    Engine::UiOperations::Register<UISettings>("ToggleSound", &UISettings::ToggleSound);
    Engine::UiOperations::Register<UISettings>("ToggleVibro", &UISettings::ToggleVibro);
    Engine::UiOperations::Register<UISettings>("ToggleFullscreen", &UISettings::ToggleFullscreen);
    Engine::UiOperations::Register<UISettings>("CycleQuality", &UISettings::CycleQuality);
    Engine::UiOperations::Register<UISettings>("ShowView", &UISettings::ShowView);
    Engine::UiOperations::Register<UISettings>("HideView", &UISettings::HideView);
    Engine::UiOperations::Register<UISettings>("OpenRateUs", &UISettings::OpenRateUs);
    // Names such as "Show" and "Hide" recur for several classes in this function. The class given
    // as the template argument tells them apart, so a name has to be unique within its class, not
    // across the UI.
    Engine::UiOperations::Register<UIRateUs>("Show", &UIRateUs::Show);
    Engine::UiOperations::Register<UIRateUs>("Hide", &UIRateUs::Hide);
    Engine::UiOperations::Register<UIRateUs>("TryTransferToStore", &UIRateUs::TryTransferToStore);
    Engine::UiOperations::Register<UIPrivacyView>("Show", &UIPrivacyView::Show);
    Engine::UiOperations::Register<UIExitPrompt>("Show", &UIExitPrompt::Show);
    Engine::UiOperations::Register<UIExitPrompt>("Hide", &UIExitPrompt::Hide);
    Engine::UiOperations::Register<UIExitPrompt>("Quit", &UIExitPrompt::Quit);
    // The one operation whose text differs from its method: "Pause" runs OnPauseClick. Searching
    // the code for a method called Pause will not lead here, so keep the pair in mind when
    // renaming either side.
    Engine::UiOperations::Register<UIPauseMenu>("Pause", &UIPauseMenu::OnPauseClick);
    Engine::UiOperations::Register<UIPauseMenu>("Resume", &UIPauseMenu::Resume);
    Engine::UiOperations::Register<UIPauseMenu>("OpenSettings", &UIPauseMenu::OpenSettings);
    // Giving up is split into three operations, one to ask, one to cancel and one to go through
    // with it, so a button has to name the step it means: "AskGiveUp" and "GiveUp" are not
    // interchangeable.
    Engine::UiOperations::Register<UIPauseMenu>("AskGiveUp", &UIPauseMenu::AskGiveUp);
    Engine::UiOperations::Register<UIPauseMenu>("CancelGiveUp", &UIPauseMenu::CancelGiveUp);
    Engine::UiOperations::Register<UIPauseMenu>("GiveUp", &UIPauseMenu::GiveUp);
    // These belong with UIPrivacyView's "Show" further up; look in both places when changing what
    // that class offers.
    Engine::UiOperations::Register<UIPrivacyView>("OnAcceptClick", &UIPrivacyView::OnAcceptClick);
    Engine::UiOperations::Register<UIPrivacyView>("OnPrivacyClick", &UIPrivacyView::OnPrivacyClick);
    Engine::UiOperations::Register<UIPrivacyView>("OnTermClick", &UIPrivacyView::OnTermClick);
    Engine::UiOperations::Register<UIScreenshot>("Show", &UIScreenshot::Show);
    Engine::UiOperations::Register<UIScreenshot>("TakeScreen", &UIScreenshot::TakeScreen);
    // Third group: the level-completed screen, the chests and the rewards. UIBestRewardFX and
    // UIAfterChestsReward are registered as components alone, with no method offered by name.
    r.RegisterComponent<UILevelCompleted>();
    r.RegisterComponent<UIChestView>();
    r.RegisterComponent<UIChestsView>();
    r.RegisterComponent<UIChestElement>();
    r.RegisterComponent<UIBestRewardFX>();
    r.RegisterComponent<UIAfterChestsReward>();
    r.RegisterComponent<UIRewardExtraction>();
    r.RegisterComponent<UIRewardPopUp>();
    // UILevelCompleted is the only class here handed to the debug tool. This comes on top of its
    // component registration and its operations and replaces neither.
    Velmor::DebugTool::MarkedMembers::Register<UILevelCompleted>();
    Engine::UiOperations::Register<UILevelCompleted>("Show", &UILevelCompleted::Show);
    Engine::UiOperations::Register<UILevelCompleted>("ShowContinue", &UILevelCompleted::ShowContinue);
    Engine::UiOperations::Register<UILevelCompleted>("HandleTimer", &UILevelCompleted::HandleTimer);
    Engine::UiOperations::Register<UILevelCompleted>("OnGetNewCarButtonClicked", &UILevelCompleted::OnGetNewCarButtonClicked);
    Engine::UiOperations::Register<UILevelCompleted>("OnSelectButtonClicked", &UILevelCompleted::OnSelectButtonClicked);
    Engine::UiOperations::Register<UILevelCompleted>("Hide", &UILevelCompleted::Hide);
    Engine::UiOperations::Register<UILevelCompleted>("SetEnableChestButton", &UILevelCompleted::SetEnableChestButton);
    // UIChestView and UIChestsView are separate classes whose names differ by one letter.
    // "OpenChests" belongs to the first, "OpenView" and the lines after it to the second; mixing
    // up the template argument and the pointer's class is easy to do here.
    Engine::UiOperations::Register<UIChestView>("OpenChests", &UIChestView::OpenChests);
    Engine::UiOperations::Register<UIChestsView>("OpenView", &UIChestsView::OpenView);
    Engine::UiOperations::Register<UIChestsView>("HideView", &UIChestsView::HideView);
    Engine::UiOperations::Register<UIChestsView>("SetupChestsView", &UIChestsView::SetupChestsView);
    // The spelling is the same in the text and in the method. Changing the text alone would
    // compile and still leave users of the old name without a match.
    Engine::UiOperations::Register<UIChestsView>("RecieveExtraKeys", &UIChestsView::RecieveExtraKeys);
    Engine::UiOperations::Register<UIChestElement>("OpenReward", &UIChestElement::OpenReward);
    // UIFillbox registers an "OnUseClick" too; the two are separate operations on separate
    // classes.
    Engine::UiOperations::Register<UIRewardExtraction>("OnUseClick", &UIRewardExtraction::OnUseClick);
    Engine::UiOperations::Register<UIRewardExtraction>("OnContinueClick", &UIRewardExtraction::OnContinueClick);
    Engine::UiOperations::Register<UIRewardPopUp>("SelectReceivedSkin", &UIRewardPopUp::SelectReceivedSkin);
    Engine::UiOperations::Register<UIRewardPopUp>("Hide", &UIRewardPopUp::Hide);
}

}  // namespace Game
