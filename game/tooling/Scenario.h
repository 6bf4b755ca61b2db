#pragma once
// A scripted run, checked as a whole before anything runs:
//   {"seed": 7, "end_at": 12.5,
//    "steps": [{"at": 0.6, "send": "start-clicked"},
//              {"at": 4, "press": "Backspace"}, {"at": 4.2, "release": "Backspace"},
//              {"at": 5, "press": "pointer", "x": 100, "y": 300}, {"at": 6, "release": "pointer"},
//              {"at": 5.5, "move": "pointer", "x": 140, "y": 310},
//              {"at": 8, "click": "SettingsButton"}, {"at": 9, "break": "next_level"},
//              {"at": 10, "drag": [0.8, 0.2], "seconds": 0.3},
//              {"at": 11, "app": "background", "seconds": 3}, {"at": 15, "app": "low_memory"}]}
// "at" and "end_at" are seconds of game time; "send" is a named UI event as a
// UI control sends it; "press"/"release" take a key name or "pointer"; "click"
// presses the pointer on the centre of the first shown, interactable, uncovered
// element of that name and releases it a frame later, as the player taps it;
// "break" is a natural break between levels with its placement, as leaving the
// level-completed screen takes (the interstitial pacing decides on an ad);
// "move" moves the pointer (held or not) to x, y; a pointer release may say
// where with x, y; "drag" presses the pointer at the first fraction of the
// width (at mid height), moves it every frame for "seconds" (default 0.3) and
// releases it at the second, with the last frame's movement (a swipe); "app":
// "background" sends the game to the background, as a phone does when the player
// leaves it, for "seconds" (default 3) of real time, then brings it back: the
// game clock stands still meanwhile, so the later steps wait behind it; "app":
// "low_memory" is the system's low-memory warning (the game drops its caches);
// "app": "focus_lost" is the window losing the focus (or being minimised): a
// match pauses as on the back key. A key's press or release is seen by the
// frame it lands in: the steps due with it wait for the next frame, and while
// the game clock stands still a click waits (up to a second of real time) for
// its button to come up, so that "press Escape, click RESUME" at one time plays
// while the game is paused. Optional: "autopilot": true drives the player's car with the
// bot driver and plays match after match as a headless run without a script
// does; "max_match_seconds" gives a match up after that much game time.
#include "engine/content/ContentError.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Game {

struct ScenarioStep {
    enum class Kind { Send, Press, Release, Click, Break, Move, Drag, Background, LowMemory, FocusLost };
    float at = 0;  // s of game time
    Kind kind = Kind::Send;
    std::string event;                     // Send; the button's entity name for Click (and a Drag from it); the placement for Break
    std::string where;                     // "file:/steps/N", for errors while it runs
    bool pointer = false;                  // Press/Release of the pointer
    Engine::Key key = Engine::Key::Unknown;  // Press/Release of a key
    Engine::Vec2 position{0, 0};           // px, pointer presses and moves (releases with hasPosition)
    bool hasPosition = false;              // a pointer release says where
    float widthFraction = -1;              // 0..1 of the screen width (at mid height) instead of px
    float dragTo = 0;                      // Drag: from widthFraction to this fraction of the width
    float seconds = 0;                     // Drag: s of game time from press to release; Background: s of real time away
};

class Scenario {
public:
    /// Reads and checks a script file; every fault, located, goes to errors.
    static std::optional<Scenario> Load(const std::string& file, Engine::ContentErrors& errors);
    static std::optional<Scenario> Parse(const std::string& text, const std::string& file, Engine::ContentErrors& errors);

    std::optional<long long> seed;
    float endAt = 0;  // s of game time
    std::vector<ScenarioStep> steps;  // in the order of "at" (ties keep file order)
    bool autopilot = false;           // the bot driver plays match after match
    float maxMatchSeconds = 0;        // s of game time; 0: the command line's
    std::string player;               // who plays on the autopilot (PlayerModel::Named); empty: the command line's

    /// The script as a file holds it (Parse reads it back to an equal Scenario).
    std::string ToJson() const;
    static const char* KeyName(Engine::Key key);

    /// "Backspace" → Key::Backspace; Unknown for a name no key has.
    static Engine::Key KeyByName(const std::string& name);
};

}  // namespace Game
