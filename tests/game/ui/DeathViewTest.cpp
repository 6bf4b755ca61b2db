// The death screen's rule: RECEIVE with the chest shaking when the box is full
// and a car is still to win, CONTINUE otherwise (the chest shakes for any full
// box), the count of cars smashed, and where RECEIVE leads.
#include "engine/ui/Label.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/ui/UIDeathView.h"
#include "game/ui/UIShakingElement.h"
#include "tests/game/economy/EconomyWorld.h"
#include "tests/game/zombies/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using EconomyTest::EconomyWorld;
using ZombieTest::SetSetting;

namespace {

// Start builds a complete world around one death view and may run several times in a test. It
// replaces the store before it replaces the world built on it, so a test has to reset w before
// calling Start again, as both do at the end of each round.
class DeathView : public ::testing::Test {
protected:
    /// A world whose garage still has a car to win (`carLeft`) or owns them all; `more` adds services.
    void Start(bool carLeft, const std::function<void(Engine::Entity&)>& more = {}) {
        content.Skin("a.json", "racer", 0, "cars", true);
        // The last argument says whether the car is owned. The racer always is, so the dozer alone
        // decides whether there is still a car to win.
        content.Skin("b.json", "dozer", 1, "cars", !carLeft);
        store = Engine::PrefsStore::OpenInMemory();
        w = std::make_unique<EconomyWorld>(content, *store, std::vector<Game::Fillbox::FillboxInfo>{{0, 3}}, "", more);
        auto& s = w->scene;
        auto& e = s.CreateEntity("DeathView");
        // Kept inactive until its settings are filled and its services injected; activated
        // earlier, the view would start with empty references.
        e.SetActive(false);
        e.AddComponent<Engine::RectTransform>();
        e.AddComponent<Engine::UIView>();
        view = &e.AddComponent<Game::UIDeathView>();
        count = &s.CreateEntity("Kills", &e).AddComponent<Engine::Label>();
        caption = &s.CreateEntity("Caption", &e).AddComponent<Engine::Label>();
        continueButton = &s.CreateEntity("ContinueButton", &e);
        receiveButton = &s.CreateEntity("ReceiveButton", &e);
        auto& chestEntity = s.CreateEntity("Chest", &e);
        chestEntity.AddComponent<Engine::RectTransform>();
        chest = &chestEntity.AddComponent<Game::UIShakingElement>();
        // Settings are found by name, so these strings must match the view's own names letter for
        // letter, "_shackingChest" included.
        SetSetting(*view, "_killCountLabel", Engine::Ref<Engine::Label>(count));
        SetSetting(*view, "_killCountCaption", Engine::Ref<Engine::Label>(caption));
        SetSetting(*view, "_continueButton", Engine::Ref<Engine::Entity>(continueButton));
        SetSetting(*view, "_receiveButton", Engine::Ref<Engine::Entity>(receiveButton));
        SetSetting(*view, "_shackingChest", Engine::Ref<Game::UIShakingElement>(chest));
        // Entities made by hand here get their services by hand too. Only the view's entity and
        // the chest's are done; a component added elsewhere that needs a service has to join this
        // list.
        for (Engine::Entity* x : {&e, &chestEntity})
            for (auto& c : x->Components()) c->Inject(s.GetContainer());
        e.SetActive(true);
        s.Advance(0.02f);
    }

    // The order matters: members are destroyed from the last to the first, so the world goes
    // before the store and the content it was built from.
    EconomyTest::TempContent content;
    std::unique_ptr<Engine::PrefsStore> store;
    std::unique_ptr<EconomyWorld> w;
    // These point into the scene that w owns. They dangle once w is reset, until the next Start
    // sets them again.
    Game::UIDeathView* view = nullptr;
    Engine::Label* count = nullptr;
    Engine::Label* caption = nullptr;
    Engine::Entity* continueButton = nullptr;
    Engine::Entity* receiveButton = nullptr;
    Game::UIShakingElement* chest = nullptr;
};

// Receiving needs both a full box and a car to win, while shaking needs only the full box. The
// second case tells the two rules apart: the chest shakes and yet CONTINUE is shown.
TEST_F(DeathView, ReceiveOnlyWithAFullBoxAndACarToWinTheChestShakesForAnyFullBox) {
    struct Case {
        const char* name;
        bool full, carLeft;
        bool receive, shakes;
    };
    for (Case c : {Case{"full box, a car left", true, true, true, true},
                   Case{"full box, every car owned", true, false, false, true},
                   Case{"box not full", false, true, false, false}}) {
        Start(c.carLeft);
        // Two thirds is short of full, so the third case has progress in the box but nothing to
        // open.
        w->fillbox->SetProgress(c.full ? 1.0f : 2.0f / 3.0f);
        w->kills->KillsAmount = 2;
        w->kills->AssistAmount = 1;
        // The view reads box and counters when it is shown, so each change below is followed by
        // another call.
        view->HandleViewShow();
        EXPECT_EQ(view->CanReceive(), c.receive) << c.name;
        EXPECT_EQ(receiveButton->ActiveSelf(), c.receive) << c.name;
        EXPECT_EQ(continueButton->ActiveSelf(), !c.receive) << c.name;
        EXPECT_EQ(chest->IsShaking(), c.shakes) << c.name;
        EXPECT_EQ(count->PlainText(), "3") << "kills and assists together: " << c.name;
        EXPECT_EQ(caption->PlainText(), "CARS SMASHED") << c.name;
        // One kill and no assist make a total of 1, the only total here that takes the singular
        // caption.
        w->kills->AssistAmount = 0;
        w->kills->KillsAmount = 1;
        view->HandleViewShow();
        EXPECT_EQ(caption->PlainText(), "CAR SMASHED") << "one car: " << c.name;
        // Shown again after the box was opened: CONTINUE, and the chest rests.
        w->fillbox->Reset();
        view->HandleViewShow();
        EXPECT_TRUE(continueButton->ActiveSelf()) << c.name;
        EXPECT_FALSE(chest->IsShaking()) << c.name;
        w.reset();
    }
}

// Receive is called directly, in a world with a real navigation graph. The two rounds differ in a
// single transition, the one that leads from the death screen to the reward panels.
TEST_F(DeathView, ReceiveOpensTheRewardPanelsOrWithoutThemGoesBackToTheMenu) {
    for (bool panels : {true, false}) {
        // The screens' graph comes with the match's services, as the UI comes with the main scene.
        Engine::NavigationGraphController* graph = nullptr;
        // Runs while Start builds the world, so graph is set by the time Start returns.
        Start(true, [&](Engine::Entity& services) {
            graph = &services.AddComponent<Engine::NavigationGraphController>();
            Engine::NavigationGraph g;
            g.SetStart("Menu");
            for (const char* node : {"Menu", "Death", "RewardExtraction"}) g.AddNode({node, {}});
            g.AddTransition({"*", "died", "Death"});
            g.AddTransition({"*", "ToMenu", "Menu"});
            // Without this transition "receive-clicked" would lead nowhere from the death screen
            // and the player would be stuck there, which is why the view has to fall back to
            // "ToMenu".
            if (panels) g.AddTransition({"Death", "receive-clicked", "RewardExtraction"});
            graph->SetGraph(std::move(g));
        });
        auto* ui = w->scene.GetContainer().Resolve<Game::EventUIDispatcher>();
        bool movedToMenu = false;
        // The subscription is held in a variable so that it lasts to the end of the round.
        auto sub = w->game->MovedToMenu.Subscribe([&] { movedToMenu = true; });
        // Has to come first: the transition to the rewards starts at "Death", while the graph
        // starts at "Menu".
        ui->Raise("died");
        view->Receive();
        EXPECT_EQ(graph->ActiveNode(), panels ? "RewardExtraction" : "Menu") << panels;
        // Going back to the menu has to end the match as well as change the screen, so the game's
        // own signal must fire then, and must stay silent when the reward panels open.
        EXPECT_EQ(movedToMenu, !panels) << panels;
        // Looks at the last event only; what was raised before it is left open.
        EXPECT_EQ(ui->Raised.back(), panels ? "receive-clicked" : "ToMenu") << panels;
        w.reset();
    }
}

}  // namespace
