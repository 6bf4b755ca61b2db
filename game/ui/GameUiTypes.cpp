#include "game/ui/GameUiTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiOperations.h"
#include "game/ui/MatchReport.h"
#include "game/ui/UIDeathView.h"
#include "game/ui/UIMatchHud.h"
#include "game/ui/UIMenuView.h"

namespace Game {

void RegisterGameUiTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<MatchReport>();
    r.RegisterComponent<UIMenuView>();
    r.RegisterComponent<UIMatchHud>();
    r.RegisterComponent<UIDeathView>();
    Engine::UiOperations::Register<UIDeathView>("LeaveMatch", &UIDeathView::LeaveMatch);
}

}  // namespace Game
