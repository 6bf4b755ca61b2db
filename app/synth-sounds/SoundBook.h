#pragma once
// The recipes of every sound of the game: one function per clip, each a few
// lines of oscillators, noise, filters and envelopes.
#include "app/synth-sounds/Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace Synth {

struct Recipe {
    std::string file;  // file name under content/sounds ("crash_1.wav")
    std::string what;  // one line: what it sounds like
    std::function<Buffer()> render;
};

class SoundBook {
public:
    /// Every clip, in a fixed order (noise is drawn in this order).
    static std::vector<Recipe> All();

    // Middleware groups
    static Buffer EngineLoop();
    static Buffer SkidLoop();
    static Buffer Crash(int variant);
    static Buffer BarrelHit(int variant);
    static Buffer BonusGot();
    static Buffer BonusUse();
    static Buffer Heal();
    static Buffer Explosion(int variant);
    static Buffer SawLoop();
    static Buffer Click();
    static Buffer MinigunShot();
    static Buffer RocketLaunch();
    // Library ids
    static Buffer ItemReward();
    static Buffer Coin();
    static Buffer RandomCar();
    static Buffer Photo();
    static Buffer Hit();
    static Buffer Scoop();
    static Buffer MainTheme();
};

}  // namespace Synth
