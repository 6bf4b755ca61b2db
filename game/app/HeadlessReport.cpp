/*
 * Prints one line per finished match and, when asked, totals and a speed figure for the run. Hook
 * finds the game controller and the roster in the scene's container and subscribes to them. A
 * start clears the notes on the match, the player's death fills them in, and the stop turns them
 * into a Match record that is printed and kept for PrintSummary. With the autopilot on, a new
 * player car is also handed to it.
 */
#include "game/app/HeadlessReport.h"

#include "engine/scene/Scene.h"
#include "game/bots/Autopilot.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/cars/CrushCause.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"
#include "game/flow/LevelSystem.h"
#include "game/score/KillsHandler.h"

namespace Game {

HeadlessReport::HeadlessReport(Engine::Scene& scene, bool autopilot, std::FILE* out)
    : _scene(scene), _autopilot(autopilot), _out(out) {}

// The callbacks use this object's other members, so the subscriptions go first.
HeadlessReport::~HeadlessReport() { _subs.clear(); }

void HeadlessReport::Hook() {
    auto* game = _scene.GetContainer().Resolve<GameController>();
    // Makes repeated calls harmless: the same controller is not subscribed to twice, and while
    // none is bound the old subscriptions stay. A different controller replaces them all.
    if (!game || game == _game.Get()) return;
    _subs.clear();
    _game = game;
    _subs.push_back(game->Started.Subscribe([this] { OnStarted(); }));
    _subs.push_back(game->Stopped.Subscribe([this] { OnStopped(); }));
    if (auto* cars = _scene.GetContainer().Resolve<CarsHolder>()) {
        _subs.push_back(cars->PlayerChanged.Subscribe([this](Engine::Entity&) { OnPlayerChanged(); }));
        // The cause and the blamed car are read at the moment of death and kept as text, so
        // OnStopped does not need the car any more.
        _subs.push_back(cars->PlayerDied.Subscribe([this, cars] {
            Car* player = cars->Player();
            _death = player ? ToString(player->LastCrushCause()) : "other";
            Car* blamed = player ? player->LastDamageCar() : nullptr;
            _killer = blamed ? blamed->GetEntity().Name() : "";
        }));
    }
}

void HeadlessReport::OnPlayerChanged() {
    if (!_autopilot) return;
    auto* cars = _scene.GetContainer().Resolve<CarsHolder>();
    Car* player = cars ? cars->Player() : nullptr;
    if (player && _scene.Content()) Autopilot::Take(*player, *_scene.Content(), &_scene.GetContainer(), true);
}

void HeadlessReport::OnStarted() {
    _startedAt = _scene.GetTime().Now();
    _gaveUp = false;
    _death.clear();
    _killer.clear();
}

void HeadlessReport::OnStopped() {
    Match m;
    auto& di = _scene.GetContainer();
    if (auto* levels = di.Resolve<LevelSystem>()) m.level = levels->LevelNumPretty();
    if (auto* loader = di.Resolve<LevelController>(); loader && loader->CurrentLevel())
        m.arena = loader->CurrentLevel()->GetEntity().Name();
    // _startedAt is -1 between matches, so a stop without a start counts as 0 s instead of a false
    // length.
    m.seconds = _startedAt >= 0 ? _scene.GetTime().Now() - _startedAt : 0;
    if (auto* kills = di.Resolve<KillsHandler>()) {
        m.kills = kills->KillsAmount;
        m.assists = kills->AssistAmount;
    }
    // Giving up outranks a recorded death and names no killer. A match that stops with neither is
    // put down as "other".
    m.death = _gaveUp ? "gave up" : (_death.empty() ? "other" : _death);
    m.killer = _gaveUp ? "" : _killer;
    _matches.push_back(m);
    // For example "match 1: level 3 (Yard), 42.5 s, 1 kill, 2 assists, lost by other"; the killer
    // follows in brackets when there is one.
    std::fprintf(_out, "match %zu: level %s (%s), %.1f s, %d kill%s, %d assist%s, lost by %s%s\n", _matches.size(),
                 m.level.c_str(), m.arena.c_str(), m.seconds, m.kills, m.kills == 1 ? "" : "s", m.assists,
                 m.assists == 1 ? "" : "s", m.death.c_str(), m.killer.empty() ? "" : (" (" + m.killer + ")").c_str());
    std::fflush(_out);
    _startedAt = -1;
}

void HeadlessReport::PrintSummary() const {
    int kills = 0, assists = 0;
    float seconds = 0;
    for (const Match& m : _matches) {
        kills += m.kills;
        assists += m.assists;
        seconds += m.seconds;
    }
    std::fprintf(_out, "%zu match%s, %.1f s played, %d kills, %d assists\n", _matches.size(),
                 _matches.size() == 1 ? "" : "es", seconds, kills, assists);
    std::fflush(_out);
}

void HeadlessReport::PrintSpeed(double gameSeconds, double wallSeconds) const {
    // The check avoids dividing by zero on a run with no measured time. 120 game s in 4 wall s
    // gives 30.0.
    const double rate = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    std::fprintf(_out, "speed: %.1f game s in %.2f wall s, %.1f game s per wall s\n", gameSeconds, wallSeconds, rate);
    std::fflush(_out);
}

}  // namespace Game
