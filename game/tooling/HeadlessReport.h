#pragma once
// What a headless run without a script shows: the player's car handed to the
// bot driver as each match starts (the autopilot), one line per match (level,
// duration, kills, assists, won or how the player's car was lost) and a
// summary with a line per level.
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "game/tooling/PlayerModel.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Game {

class GameController;

class HeadlessReport {
public:
    struct Match {
        std::string level;    // the level number shown to the player
        std::string arena;    // the level content's name
        float seconds = 0;    // s of game time from start to stop
        int kills = 0;
        int assists = 0;
        bool won = false;     // the level was completed
        std::string death;    // "health", "fall", "exit" or "gave up"; empty for a win
        std::string killer;   // the car blamed, when one is
    };

    /// autopilot: drive the player's car with the bot tree, through the hands of
    /// `model` (an idle model leaves the car to its own input, untouched). `out` null:
    /// nothing printed (a quiet run).
    HeadlessReport(Engine::Scene& scene, bool autopilot, std::FILE* out = stdout, PlayerModel model = {});
    ~HeadlessReport();

    /// Picks up the match services once the main scene has arrived (call each frame; cheap).
    void Hook();
    /// Marks the running match as given up (the run's time limit).
    void GiveUp() { _gaveUp = true; }
    /// Prints the summary of every match, and per level content its matches,
    /// wins, losses and the median time to a win.
    void PrintSummary() const;
    /// Prints how fast the run went: game seconds simulated per second of wall time
    /// (the game runs on one thread), so that a slower build shows in every run.
    void PrintSpeed(double gameSeconds, double wallSeconds) const;
    const std::vector<Match>& Matches() const { return _matches; }

private:
    void OnStarted();
    void OnStopped();
    void OnPlayerChanged();

    Engine::Scene& _scene;
    bool _autopilot;
    PlayerModel _model;
    std::FILE* _out;
    Engine::Ref<GameController> _game;
    std::vector<Engine::Subscription> _subs;
    std::vector<Match> _matches;
    float _startedAt = -1;
    bool _gaveUp = false;
    std::string _death, _killer;
};

}  // namespace Game
