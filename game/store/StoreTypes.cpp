/*
 * Registers the store's components and then the member functions that buttons can call, each under
 * a text name. The first list goes to the registry passed in; the second goes through static calls
 * to UiOperations, so it does not depend on that registry. Only UISkinStorePage and UISkinSelector
 * have operations here.
 */
#include "game/store/StoreTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiOperations.h"
#include "game/store/ContentSnapping.h"
#include "game/store/UIBarFiller.h"
#include "game/store/UICurrentPageVisual.h"
#include "game/store/UIPage.h"
#include "game/store/UIPageSkinRepresent.h"
#include "game/store/UIPagesPoints.h"
#include "game/store/UIPagesSwitcher.h"
#include "game/store/UIPreviewWindow.h"
#include "game/store/UISkinSelector.h"
#include "game/store/UISkinStorePage.h"

namespace Game {

void RegisterStoreTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<UISkinStorePage>();
    r.RegisterComponent<Velmor::SkinSystem::UI::UIPage>();
    r.RegisterComponent<UIPageSkinRepresent>();
    r.RegisterComponent<UICurrentPageVisual>();
    r.RegisterComponent<UIPagesSwitcher>();
    r.RegisterComponent<UIPagesPoints>();
    r.RegisterComponent<ContentSnapping>();
    r.RegisterComponent<UISkinSelector>();
    r.RegisterComponent<UIBarFiller>();
    r.RegisterComponent<UIPreviewWindow>();
    using Ops = Engine::UiOperations;
    // The name is a string of its own: renaming the method leaves it as it is, while changing the
    // string breaks the match with settings that still use the old one.
    Ops::Register<UISkinStorePage>("SwitchNext", &UISkinStorePage::SwitchNext);
    Ops::Register<UISkinStorePage>("SwitchPrev", &UISkinStorePage::SwitchPrev);
    Ops::Register<UISkinStorePage>("OnRandomButtonClicked", &UISkinStorePage::OnRandomButtonClicked);
    Ops::Register<UISkinStorePage>("OnAddCoinsButtonClick", &UISkinStorePage::OnAddCoinsButtonClick);
    Ops::Register<UISkinStorePage>("Show", &UISkinStorePage::Show);
    Ops::Register<UISkinStorePage>("Hide", &UISkinStorePage::Hide);
    Ops::Register<UISkinSelector>("SwitchSkinLeft", &UISkinSelector::SwitchSkinLeft);
    Ops::Register<UISkinSelector>("SwitchSkinRight", &UISkinSelector::SwitchSkinRight);
}

}  // namespace Game
