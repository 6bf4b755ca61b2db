/*
 * Listens to the match events of a headless run and turns each match into a record, a printed line
 * and a share of the closing summary. Hook subscribes to the game controller and the cars holder;
 * from then on a start resets the notes, a player's death fills them and a stop reads them into a
 * Match. When the autopilot is on, each change of the player's car hands the new car to the bot
 * driver. Printing is skipped on a null output, while the matches are still recorded.
 */
#include "game/tooling/HeadlessReport.h"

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

#include <algorithm>

namespace Game {

HeadlessReport::HeadlessReport(Engine::Scene& scene, bool autopilot, std::FILE* out, PlayerModel model)
    : _scene(scene), _autopilot(autopilot), _model(std::move(model)), _out(out) {}

// The callbacks hold `this`, and _subs is declared before the matches and the death notes, so it
// would be destroyed after them; clearing it first leaves no subscription pointing at dead
// members.
HeadlessReport::~HeadlessReport() { _subs.clear(); }

void HeadlessReport::Hook() {
    auto* game = _scene.GetContainer().Resolve<GameController>();
    // Called each frame, so the usual case ends here. Another controller instance gets past it,
    // and the old subscriptions are dropped before new ones are made, or a match would be counted
    // twice.
    if (!game || game == _game.Get()) return;
    _subs.clear();
    _game = game;
    _subs.push_back(game->Started.Subscribe([this] { OnStarted(); }));
    _subs.push_back(game->Stopped.Subscribe([this] { OnStopped(); }));
    if (auto* cars = _scene.GetContainer().Resolve<CarsHolder>()) {
        _subs.push_back(cars->PlayerChanged.Subscribe([this](Engine::Entity&) { OnPlayerChanged(); }));
        _subs.push_back(cars->PlayerDied.Subscribe([this, cars] {
            Car* player = cars->Player();
            // Cause and name are kept as text, so OnStopped does not need the dead car. A later
            // death in the same match overwrites them.
            _death = player ? ToString(player->LastCrushCause()) : "other";
            Car* blamed = player ? player->LastDamageCar() : nullptr;
            _killer = blamed ? blamed->GetEntity().Name() : "";
        }));
    }
}

void HeadlessReport::OnPlayerChanged() {
    // An idle model gets neither the bot driver nor the hands.
    if (!_autopilot || !_model.drives) return;
    auto* cars = _scene.GetContainer().Resolve<CarsHolder>();
    Car* player = cars ? cars->Player() : nullptr;
    if (!player || !_scene.Content()) return;
    // The hands are fitted only when Take reports success, since they filter what that driver asks
    // for.
    if (Autopilot::Take(*player, *_scene.Content(), &_scene.GetContainer(), true, Autopilot::AUTOPILOT_INPUT_TEMPLATE))
        PlayerHands::Fit(*player, _model);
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
    // A negative start means no start was seen for this stop, and the duration is then 0.
    m.seconds = _startedAt >= 0 ? _scene.GetTime().Now() - _startedAt : 0;
    if (auto* kills = di.Resolve<KillsHandler>()) {
        m.kills = kills->KillsAmount;
        m.assists = kills->AssistAmount;
    }
    m.won = _game && _game->LastMatchWon();
    // A win discards a death noted earlier in the match, as after a second chance. Giving up
    // outranks a noted death and blames no car; a loss without a noted cause counts as "other".
    m.death = m.won ? "" : (_gaveUp ? "gave up" : (_death.empty() ? "other" : _death));
    m.killer = m.won || _gaveUp ? "" : _killer;
    _matches.push_back(m);
    const std::string end = m.won ? "won" : "lost by " + m.death + (m.killer.empty() ? "" : " (" + m.killer + ")");
    if (_out) std::fprintf(_out, "match %zu: level %s (%s), %.1f s, %d kill%s, %d assist%s, %s\n", _matches.size(), m.level.c_str(),
                 m.arena.c_str(), m.seconds, m.kills, m.kills == 1 ? "" : "s", m.assists, m.assists == 1 ? "" : "s",
                 end.c_str());
    if (_out) std::fflush(_out);
    // Back to the unset mark, so a second stop without a start does not measure from the old one.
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
    if (_out) std::fprintf(_out, "%zu match%s, %.1f s played, %d kills, %d assists\n", _matches.size(),
                 _matches.size() == 1 ? "" : "es", seconds, kills, assists);
    // Per level content (the numbers go on; the arenas come round again), in the order first played.
    std::vector<std::string> levels;
    for (const Match& m : _matches)
        if (std::find(levels.begin(), levels.end(), m.arena) == levels.end()) levels.push_back(m.arena);
    for (const std::string& level : levels) {
        int played = 0;
        // Only won matches enter the median; losses are what remains of the matches played.
        std::vector<float> wins;
        for (const Match& m : _matches) {
            if (m.arena != level) continue;
            ++played;
            if (m.won) wins.push_back(m.seconds);
        }
        std::string median = "-";
        if (!wins.empty()) {
            std::sort(wins.begin(), wins.end());
            size_t n = wins.size();
            // An even count averages the two middle values: wins of 10, 20, 30 and 50 s give 25 s,
            // while 10, 20 and 50 s give 20 s.
            float mid = n % 2 ? wins[n / 2] : (wins[n / 2 - 1] + wins[n / 2]) * 0.5f;
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.1f s", mid);
            median = buffer;
        }
        if (_out) std::fprintf(_out, "level %s: %d match%s, %zu win%s, %zu loss%s, median time to a win %s\n", level.c_str(), played,
                     played == 1 ? "" : "es", wins.size(), wins.size() == 1 ? "" : "s", size_t(played) - wins.size(),
                     size_t(played) - wins.size() == 1 ? "" : "es", median.c_str());
    }
    if (_out) std::fflush(_out);
}

void HeadlessReport::PrintSpeed(double gameSeconds, double wallSeconds) const {
    // A wall time of zero gives a rate of 0 instead of a division by zero.
    const double rate = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    if (_out) std::fprintf(_out, "speed: %.1f game s in %.2f wall s, %.1f game s per wall s\n", gameSeconds, wallSeconds, rate);
    if (_out) std::fflush(_out);
}

}  // namespace Game
