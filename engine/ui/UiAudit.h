#pragma once
// Checks a laid-out UI against a phone's terms: every widget a player can
// press lies inside the screen's safe area (UiSystem::SafeRect), and no text
// shown is smaller on the glass than a minimum physical size at the screen's
// density. Only what a player sees counts: active elements of screen-space
// canvases outside hiding views.
//
//   ui.SetScreenSize({1080, 2340}); ui.SetSafeInsets(*UiInsets::Parse("132,0,102,0"));
//   ui.Layout();
//   for (const UiAuditFinding& f : UiAudit::Check(ui, {})) std::puts(f.ToString().c_str());
#include "engine/ui/UiRect.h"

#include <string>
#include <vector>

namespace Engine {

class Entity;
class UiSystem;

struct UiAuditRules {
    float dpi = 460;                         // the screen's density, px per inch
    float minTextInches = 10.0f / 160.0f;    // 10 sp: the smallest caption phones use (1.59 mm)
    std::vector<std::string> skippedRoots;   // names of scene roots left out (developer tools)
    float MinTextPx() const { return minTextInches * dpi; }
};

struct UiAuditFinding {
    enum class Kind { OutsideSafeArea, TextTooSmall };
    Kind kind = Kind::OutsideSafeArea;
    std::string element;  // path from its scene root, "GameUi/MenuView/Panel/StartButton"
    UiRect bounds;        // on screen, px
    float textPx = 0;     // TextTooSmall: the em size on screen, px
    std::string ToString() const;
};

class UiAudit {
public:
    /// Everything shown in the UI's root canvases (layout first: UiSystem::Layout).
    static std::vector<UiAuditFinding> Check(UiSystem& ui, const UiAuditRules& rules);
    /// The same below one element only (a screen's view), shown or not.
    static std::vector<UiAuditFinding> CheckTree(UiSystem& ui, Entity& root, const UiAuditRules& rules);
    /// The smallest em size of a label's text on screen, px (its rich-text sizes included).
    static float TextPx(const Entity& labelElement);
};

}  // namespace Engine
