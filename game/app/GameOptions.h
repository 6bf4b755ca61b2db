#pragma once
// How the game runs: what the command line gives Game::GameApp.
#include <string>
#include <vector>

namespace Game {

struct GameOptions {
    bool headless = false;        // no window: null renderer, scripted input, virtual clock at 1/60 s a frame
    std::string contentDir;       // the content folder (required)
    std::string dataDir;          // saved progress and analytics (required)
    long long seed = 1;           // the one random seed of the run
    std::string scriptFile;       // --script: timed inputs and UI events (JSON)
    std::string recordFile;       // --record: the run written as a script that replays it (DATA_DIR/replays/last.json always)
    std::string traceFile;        // --trace: JSON Lines of analytics, UI events, warnings/errors, match states
    int matches = 0;              // headless without a script: play this many matches, then quit (0: no limit)
    int level = 0;                // headless autopilot: play this level (1 the first) at every start; 0: levels in order
    float maxMatchSeconds = 0;    // s of game time; a longer match is given up ("Exit"); 0: no limit
    std::string player = "expert";  // headless autopilot: who plays the player's car (PlayerModel::Named)
    std::string screenshotFile;   // a PNG of the frame at screenshotAt
    float screenshotAt = 0;       // s of game time
    float quitAfter = 0;          // s of game time; 0: no limit
    int frames = 0;               // quit after this many frames; 0: no limit
    int width = 960, height = 540;  // px of the window or the off-screen frames
    bool sizeGiven = false;       // --width/--height given: a window opens at that size, not the stored one
    bool quiet = false;           // --quiet: the headless report prints nothing
    std::string logFile;          // the run's log file, opened once the data folder is the game's; empty: none
    std::vector<std::string> logHeader;  // the log file's first lines (version, command line, folders)
    std::string quality;          // --quality: "low", "medium" or "high" for this run; empty: the stored choice, else measured
    bool gles = false;            // render on an OpenGL ES 3.0 context (a phone's) instead of desktop GL 3.3
    bool touch = false;           // windowed: the mouse plays a finger (presses arrive as touches)
    std::string safeArea;         // "top,right,bottom,left" px the UI keeps clear of (a phone's notch and home bar)
#ifdef NDEBUG
    bool debugPanel = false;      // the on-device debug panel: behind --debug-panel in release builds
#else
    bool debugPanel = true;       // always there in debug builds
#endif
    bool captureAudio = false;    // headless: render the mixed sound into memory (GameApp::CapturedAudio)
};

}  // namespace Game
