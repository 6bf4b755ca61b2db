// Every screen of the game at the sizes of the phones and the tablet it ships
// on, each with its safe-area insets: no button outside the safe area, no
// text under 10 sp at 460 dpi. The screens are the views the game has
// (whatever screens it gains are walked the same way), each shown in turn
// over the menu of a headless run; a scripted run at a phone's size then
// clicks through the menu, the settings and a match.
#include "game/app/GameApp.h"
#include "tests/common/HeadlessGameTest.h"

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiAudit.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

struct Phone {
    const char* name;
    Vec2 screen;         // px
    const char* insets;  // top, right, bottom, left px
};

// Notch and home bar in portrait; the notch at a side and the bar below in landscape.
const Phone PHONES[] = {
    {"1080x2340", {1080, 2340}, "132,0,102,0"},
    {"2340x1080", {2340, 1080}, "0,132,63,132"},
    {"1170x2532", {1170, 2532}, "141,0,102,0"},
    {"2048x1536", {2048, 1536}, "0,0,40,0"},
};

constexpr const char* DEVELOPER_TOOL = "DebugPanel";

class PhoneScreensTest : public WyTest::HeadlessGameTest {
protected:
    /// A headless run on `phone`'s screen and safe area (with `script`, if any, named `name`).
    Game::GameOptions OnPhone(const Phone& phone, const std::string& script = "", const std::string& name = "run") const {
        Game::GameOptions o = Options(script, name);
        o.width = static_cast<int>(phone.screen.x);
        o.height = static_cast<int>(phone.screen.y);
        o.safeArea = phone.insets;
        o.debugPanel = false;
        return o;
    }
};

bool UnderDeveloperTool(const Entity& e) {
    const Entity* root = &e;
    while (root->Parent()) root = root->Parent();
    return root->Name() == DEVELOPER_TOOL;
}

/// Shows `view` and the views around it, checks the screen it makes, and puts them back as they were.
std::vector<UiAuditFinding> CheckView(UiSystem& ui, UIView& view, const UiAuditRules& rules) {
    std::vector<UIView*> chain;
    for (Entity* e = &view.GetEntity(); e; e = e->Parent())
        if (UIView* v = e->GetComponent<UIView>()) chain.insert(chain.begin(), v);
    std::vector<bool> wasHidden;
    for (UIView* v : chain) {
        wasHidden.push_back(!v->IsShownOrShowing());
        v->ShowInstantly();
    }
    ui.Layout();
    std::vector<UiAuditFinding> found = UiAudit::CheckTree(ui, view.GetEntity(), rules);
    for (size_t i = chain.size(); i-- > 0;)
        if (wasHidden[i]) chain[i]->HideInstantly();
    return found;
}

}  // namespace

TEST_F(PhoneScreensTest, EveryScreenKeepsItsButtonsInTheSafeAreaAndItsTextReadable) {
    Game::GameOptions o = OnPhone(PHONES[0]);
    o.quitAfter = 3;  // the main scene and its menu are up
    Game::GameApp run(o);
    ASSERT_EQ(run.Run(), 0);
    Scene& scene = *run.GetScene();
    UiSystem* ui = UiSystem::Of(scene);
    ASSERT_TRUE(ui);
    std::vector<UIView*> views;
    for (UIView* v : scene.FindComponents<UIView>(/*includeInactive*/ true))
        if (!UnderDeveloperTool(v->GetEntity())) views.push_back(v);
    std::vector<std::string> names;
    for (UIView* v : views) names.push_back(v->GetEntity().Name());
    for (const char* screen : {"MenuView", "HudView", "DeathView", "LevelCompletedView", "ChestsView", "RewardExtractionView",
                               "GarageView", "StoreView", "SettingsView", "PrivacyView", "ExitPromptView"})
        EXPECT_NE(std::find(names.begin(), names.end(), screen), names.end()) << screen;
    std::string walked;
    for (const std::string& n : names) walked += " " + n;
    std::cout << "screens walked:" << walked << "\n";

    UiAuditRules rules;  // 460 dpi, 10 sp
    UiAuditRules everyLabel = rules;
    everyLabel.minTextInches = 1e6f;  // every label is "too small": their sizes, for the smallest
    std::vector<std::string> faults;
    for (const Phone& phone : PHONES) {
        ui->SetScreenSize(phone.screen);
        ui->SetSafeInsets(*UiInsets::Parse(phone.insets));
        UiAuditFinding smallest;
        smallest.textPx = 1e9f;
        for (UIView* view : views) {
            const std::string& screen = view->GetEntity().Name();
            for (const UiAuditFinding& f : CheckView(*ui, *view, rules))
                faults.push_back(std::string(phone.name) + " " + screen + ": " + f.ToString());
            for (const UiAuditFinding& f : CheckView(*ui, *view, everyLabel))
                if (f.kind == UiAuditFinding::Kind::TextTooSmall && f.textPx < smallest.textPx) smallest = f;
        }
        std::cout << phone.name << ": the smallest text is " << smallest.textPx << " px ("
                  << smallest.textPx / rules.dpi * 25.4f << " mm at 460 dpi), " << smallest.element << "\n";
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

TEST_F(PhoneScreensTest, AScriptedRunOnAPortraitPhoneClicksThroughTheMenuTheSettingsAndAMatch) {
    Game::GameOptions o = OnPhone(PHONES[0], R"({"seed": 3, "end_at": 16, "steps": [
        {"at": 1.0, "click": "PrivacyAcceptButton"},
        {"at": 2.0, "click": "SettingsButton"},
        {"at": 3.0, "click": "VibrationToggle"},
        {"at": 3.5, "click": "SettingsCloseButton"},
        {"at": 4.5, "click": "StartButton"},
        {"at": 10.0, "click": "PauseButton"}, {"at": 10.0, "click": "PauseSettingsButton"},
        {"at": 10.0, "click": "SettingsCloseButton"}, {"at": 10.0, "click": "GiveUpButton"},
        {"at": 10.0, "click": "GiveUpYesButton"},
        {"at": 13.0, "click": "ContinueButton"}]})", "walk");
    LogCapture log;
    ASSERT_EQ(Game::GameApp(o).Run(), 0);
    for (const LogCapture::Line& line : log.Lines())  // no button outside the safe area, no missed click
        EXPECT_EQ(line.text.find("[ScenarioRunner]"), std::string::npos) << line.text;
    std::vector<std::string> shown;
    for (const Json& j : Of(Trace("walk"), "view"))
        if (j["state"] == "shown") shown.push_back(j["name"]);
    // These screens in this order (views inside them come and go between).
    const std::vector<std::string> walk{"LoadingView", "MenuView", "SettingsView", "HudView", "PauseView",
                                        "SettingsView", "GiveUpPrompt", "DeathView", "MenuView"};
    size_t reached = 0;
    for (const std::string& name : shown)
        if (reached < walk.size() && name == walk[reached]) ++reached;
    EXPECT_EQ(reached, walk.size()) << "the walk stopped before " << (reached < walk.size() ? walk[reached] : "");
}
