#pragma once
// How a headless run on the autopilot plays the screens after a won level,
// as a player would, a look every THINK seconds: it closes an ad once it may,
// opens every chest it has a key for, watches the extra-key video some of the
// time, takes the car offer some of the time, and goes on (summary, won car,
// next). Every choice is drawn from the game's one seeded generator.
namespace Engine {
class Scene;
}

namespace Game {

class RewardScreensPilot {
public:
    static constexpr float THINK = 0.6f;               // s of game time between two looks
    static constexpr float TAKE_CAR_OFFER = 0.4f;      // share of car offers taken
    static constexpr float WATCH_EXTRA_KEYS = 0.5f;    // share of extra-key offers watched
    static constexpr float GIVE_UP_AFTER = 120.0f;     // s on the screens before going back to the menu anyway

    /// A new win: forget the last visit's choices.
    void Begin(float now);
    /// One look; true once the screens are left (the game went back to the menu).
    /// Returns true at once, with `stuck` set, when there is nothing to play.
    bool Step(Engine::Scene& scene, float now, bool& stuck);

private:
    float _startedAt = 0;
    float _nextLookAt = 0;
    bool _seen = false;           // the screen has shown itself
    bool _offerDecided = false;   // the car offer was weighed
    bool _extraDecided = false;   // the shown extra-keys offer was weighed
    bool _extraWanted = false;
};

}  // namespace Game
