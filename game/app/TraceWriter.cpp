/*
 * Writes a run as JSON Lines, one object per event, stamped with game time and frame number. There
 * are two groups of subscriptions: _global ones listen to process-wide signals from construction
 * to destruction, while _scoped ones hang on the services of the current main scene. Hook renews
 * the second group when those services change; it runs when the main scene is installed and again
 * from EndFrame. The handlers all end in Write, which adds the stamp and puts the line out.
 */
#include "game/app/TraceWriter.h"

#include "engine/log/Log.h"
#include "game/app/MainSceneInstaller.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"
#include "game/cars/Car.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/ProgressHandler.h"
#include "game/services/Analytic.h"

#if __has_include("game/zombies/Zombie.h")
#include "engine/scene/Layers.h"
#include "game/zombies/Zombie.h"
// Set when the zombie header exists, so the trace also builds without it and just lacks the zombie
// lines.
#define WY_TRACE_ZOMBIES 1
#endif

#include <cmath>

namespace Game {

// Opening with trunc replaces the trace of an earlier run in the same file.
TraceWriter::TraceWriter(Engine::Scene& scene, const std::string& file) : _scene(scene), _out(file, std::ios::trunc) {
    _global.push_back(Analytic::Sent().Subscribe([this](const std::string& name, const AnalyticsParams& params) {
        Write({{"kind", "analytics"}, {"event", name}, {"params", params.ToJson()}});
    }));
    _global.push_back(Engine::Log::Lines().Subscribe([this](Engine::LogLevel level, const std::string& line) {
        // Info lines are left out. Write logs nothing itself, so a traced warning cannot set off
        // another one.
        if (level == Engine::LogLevel::Info) return;
        Write({{"kind", "log"}, {"level", level == Engine::LogLevel::Error ? "error" : "warning"}, {"line", line}});
    }));
    // Hooks at once instead of waiting for EndFrame, so events raised later in the same frame are
    // caught.
    _global.push_back(MainSceneInstaller::Installed.Subscribe([this](Engine::Container&) { Hook(_scene); }));
    _global.push_back(Car::Destroyed.Subscribe([this](Car& car) {
        Write({{"kind", "match"}, {"event", "CarDestroyed"}, {"car", car.GetEntity().Name()}});
    }));
#ifdef WY_TRACE_ZOMBIES
    _global.push_back(Zombie::ZombieKilled.Subscribe([this](const ZombieDeath& d) {
        // A negative layer means no layer to name and is written as "ground". Positions are
        // rounded to hundredths: 1.237 becomes 1.24.
        std::string killer = d.killerLayer < 0 ? "ground" : Engine::Layers::LayerToName(d.killerLayer);
        Write({{"kind", "zombie"}, {"event", "ZombieDied"}, {"killer_layer", killer},
               {"x", std::round(double(d.position.x) * 100.0) / 100.0}, {"z", std::round(double(d.position.z) * 100.0) / 100.0}});
    }));
#endif
}

TraceWriter::~TraceWriter() {
    _scoped.clear();
    _global.clear();
}

void TraceWriter::Write(nlohmann::ordered_json line) {
    // If the file could not be opened or a write failed, later lines are dropped and the run goes
    // on.
    if (!_out) return;
    nlohmann::ordered_json full;
    // The ordered JSON type keeps insertion order, so time and frame lead the line. Time is
    // rounded to milliseconds: 12.34567 becomes 12.346.
    full["t"] = std::round(_scene.GetTime().NowPrecise() * 1000.0) / 1000.0;
    full["frame"] = _scene.GetTime().FrameCount();
    for (auto it = line.begin(); it != line.end(); ++it) full[it.key()] = it.value();
    _out << full.dump() << '\n';
    // Flushed line by line so that the trace is complete up to the last event if the process dies.
    _out.flush();
}

// Catches services that were bound or replaced without the installer's signal; with nothing
// changed, Hook returns early.
void TraceWriter::EndFrame(Engine::Scene& scene) { Hook(scene); }

void TraceWriter::Hook(Engine::Scene& scene) {
    auto* game = scene.GetContainer().Resolve<GameController>();
    auto* ui = scene.GetContainer().Resolve<EventUIDispatcher>();
    auto* progress = scene.GetContainer().Resolve<ProgressHandler>();
    // One changed service is enough to renew the whole group. A service that has gone counts as a
    // change too, as its pointer is now null.
    if (game == _game.Get() && ui == _ui.Get() && progress == _progress.Get()) return;
    // Old subscriptions go before new ones are made, or a service that stayed the same would be
    // written twice per event.
    _scoped.clear();
    _game = game;
    _ui = ui;
    _progress = progress;
    if (progress) {
        _scoped.push_back(progress->ProgressChanged.Subscribe([this, progress] {
            Write({{"kind", "progress"}, {"event", "ProgressChanged"}, {"current", progress->Current()},
                   {"max", progress->Max()}, {"percent", std::round(double(progress->Percent()) * 1000.0) / 1000.0}});
        }));
    }
    if (game) {
        _scoped.push_back(game->Started.Subscribe([this] { WriteMatch("Started"); }));
        _scoped.push_back(game->Stopped.Subscribe([this] { WriteMatch("Stopped"); }));
        _scoped.push_back(game->MovedToMenu.Subscribe([this] { WriteMatch("MovedToMenu"); }));
    }
    if (ui) {
        _scoped.push_back(ui->EventCame.Subscribe([this, &scene](const std::string& name) {
            nlohmann::ordered_json line{{"kind", "ui"}, {"event", name}};
            // The active node is read when the event arrives; without a navigation graph the key
            // is left out.
            if (auto* graph = Engine::NavigationGraphController::Of(scene)) line["node"] = graph->ActiveNode();
            Write(std::move(line));
        }));
    }
}

void TraceWriter::WriteMatch(const char* event) {
    nlohmann::ordered_json line{{"kind", "match"}, {"event", event}};
    // Level and arena are looked up at the time of the event, not stored by Hook, so they match
    // the level then current. Keys with no source are left out.
    if (auto* levels = _scene.GetContainer().Resolve<LevelSystem>()) {
        line["level"] = levels->LevelNumPretty();
        line["raw_level"] = levels->RawLevelNum();
    }
    if (auto* loader = _scene.GetContainer().Resolve<LevelController>(); loader && loader->CurrentLevel())
        line["content"] = loader->CurrentLevel()->GetEntity().Name();
    Write(std::move(line));
}

}  // namespace Game
