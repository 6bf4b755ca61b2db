/*
 * Writes what happens in a running game as JSON Lines, one object per event, stamped with game
 * time and frame. EndFrame drives it: Hook looks up the services and subscribes to new ones, then
 * the views and the sound theme, which are polled instead, are compared with their last known
 * state. The handlers build a line and pass it to Write, sounds through WriteSound, which drops
 * them while muted. Lines raised inside a preferences transaction wait in a buffer until it ends.
 * Subscriptions sit in separate lists, so a new store page or debug panel leaves the match
 * handlers alone.
 */
#include "game/tooling/TraceWriter.h"

#include "engine/ui/UIView.h"

#include <algorithm>

#include "engine/audio/AudioMiddleware.h"
#include "engine/render/RenderSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"
#include "game/cars/Car.h"
#include "game/cars/CarEvents.h"
#include "game/cars/CarHit.h"
#include "game/cars/EffectEvents.h"
#include "game/match/CarsHolder.h"
#include "game/score/KillsHandler.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/items/CarItem.h"
#include "game/items/ItemEvents.h"
#include "game/flow/GameController.h"
#include "game/flow/InterstitialController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/ProgressHandler.h"
#include "engine/device/Links.h"
#include "game/economy/Fillbox.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/store/UISkinSelector.h"
#include "game/store/UISkinStorePage.h"
#include "libs/skinsystem/SkinSystem.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytic.h"
#include "game/services/VibrationManager.h"
#include "game/ui/MenuBackdrop.h"
#include "libs/debugtool/DebugTool.h"
#include "libs/debugtool/PerfOverlay.h"
#include "libs/debugtool/Window.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/audio/AudioManager.h"

#include "engine/scene/Layers.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieEvents.h"

#include <cmath>

namespace Game {
namespace {
// Widens to double before rounding, so 0.1f is written as 0.1 and not with the stray digits a
// float shows once it is stored as a double.
double Round2(float v) { return std::round(double(v) * 100.0) / 100.0; }

// Uses the enum's value as an index into its name table, so the names fit only an enum that counts
// up from 0. A value past the table, or a negative one (huge once cast to size_t), is written as
// its number.
template <class E>
std::string NameOf(E value) {
    const auto& names = Engine::EnumNames<E>::Names();
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(value));
}
}  // namespace

// Truncates the file, so an earlier trace under the same name is lost. Analytics and audio are
// looked up just this once: they must be bound before the writer is built, or their lines stay out
// of the whole trace. Services that come and go with scenes are left to Hook.
TraceWriter::TraceWriter(Engine::Scene& scene, const std::string& file) : _scene(scene), _out(file, std::ios::trunc) {
    if (auto* analytic = scene.GetContainer().Resolve<Analytic>())
        _global.push_back(analytic->Sent.Subscribe([this](const std::string& name, const AnalyticsParams& params) {
            // The parameters go under a key of their own, so a parameter called "t" or "kind"
            // cannot overwrite a field of the line.
            Write({{"kind", "analytics"}, {"name", name}, {"params", params.ToJson()}});
        }));
    _global.push_back(Engine::Log::Lines().Subscribe([this](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Info) return;
        Write({{"kind", "log"}, {"level", level == Engine::LogLevel::Error ? "error" : "warning"}, {"line", line}});
    }));
    if (auto* audio = scene.GetContainer().Resolve<Engine::AudioMiddleware>()) {
        _audio = audio;  // the device's, for the whole run
        _global.push_back(audio->Played().Subscribe([this](const Engine::SoundPlayed& played) {
            nlohmann::ordered_json line{{"kind", "sound"}, {"name", played.group}};
            // A sound whose source sits on a car, or anywhere below one, is credited to that car;
            // one without a source, or from elsewhere, has no car fields.
            if (const Car* car = played.source ? played.source->GetComponentInParent<Car>() : nullptr) {
                line["car"] = car->GetEntity().Name();
                line["id"] = IdOf(car);
            }
            WriteSound(std::move(line));
        }));
    }
}

// The handlers in these lists capture `this`, so they are dropped while the stream, the id map and
// the held lines they use still exist.
TraceWriter::~TraceWriter() {
    _panel.clear();
    _scoped.clear();
    _global.clear();
}

// Puts "t" and "frame" in front of the caller's fields; the ordered JSON type keeps that order in
// the text. A caller's field named "t" or "frame" would replace the stamp. Once the stream has
// failed, lines are dropped without a message.
void TraceWriter::Write(nlohmann::ordered_json line) {
    if (!_out) return;
    nlohmann::ordered_json full;
    // Game time to the millisecond: 12.34567 s is written as 12.346.
    full["t"] = std::round(_scene.GetTime().NowPrecise() * 1000.0) / 1000.0;
    full["frame"] = _scene.GetTime().FrameCount();
    for (auto it = line.begin(); it != line.end(); ++it) full[it.key()] = it.value();
    // The line is turned into text now, so it keeps the time and frame of the event rather than
    // those of the end of the transaction. If the process dies in between, the file shows nothing
    // of what the transaction had raised.
    if (_prefs && _prefs->InTransaction()) {
        _held.push_back(full.dump());
        return;
    }
    _out << full.dump() << '\n';
    // Flushed line by line, so a crash later on does not take lines with it that were still in the
    // stream's buffer.
    _out.flush();
}

void TraceWriter::WriteHeld() {
    for (const std::string& line : _held) _out << line << '\n';
    _held.clear();
    _out.flush();
}

// Hook comes first because it refreshes the sound manager WatchTheme reads; the other way round, a
// new manager's theme would be noticed a frame late. A service bound during the frame is hooked
// only here, so what it raised before this call is not in the trace.
void TraceWriter::EndFrame(Engine::Scene& scene) {
    Hook(scene);
    WatchViews(scene);
    WatchTheme();
}

void TraceWriter::WatchTheme() {
    // The theme starts with the manager, before anyone could listen: it is written when it changes.
    if (!_sounds) return;
    std::string theme = _sounds->PlayingThemeId();
    // The last theme is remembered even when it is empty or muted. A theme that stops and starts
    // again is therefore written a second time if a frame ended in the silence between, while one
    // that began muted gets no line when the sound comes back on.
    if (theme == _theme) return;
    _theme = theme;
    if (!theme.empty()) WriteSound({{"kind", "sound"}, {"name", theme}});
}

// Searching the scene is done only now and then, while the views already known are checked on each
// call. After a look at frame 100 the next one is at frame 130, so a new view's first line can be
// that late.
void TraceWriter::WatchViews(Engine::Scene& scene) {
    constexpr int64_t LOOK_EVERY = 30;  // frames between looks for views that came or went
    const int64_t frame = scene.GetTime().FrameCount();
    if (_viewsFoundAt < 0 || frame - _viewsFoundAt >= LOOK_EVERY) {
        _viewsFoundAt = frame;
        // Views that are gone are removed before the search. They get no "hidden" line, so in the
        // trace a view destroyed while shown simply stops being mentioned.
        std::erase_if(_views, [](const WatchedView& w) { return !w.view; });
        for (Engine::UIView* v : scene.FindComponents<Engine::UIView>(true))
            if (std::none_of(_views.begin(), _views.end(), [&](const WatchedView& w) { return w.view.Get() == v; }))
                _views.push_back({Engine::Ref<Engine::UIView>(v), false});
    }
    for (WatchedView& w : _views) {
        Engine::UIView* v = w.view.Get();
        if (!v) continue;
        // Compares the state at the end of the frame with the last one written: a view that opens
        // and closes between two checks leaves no line.
        const bool shown = v->IsShownOrShowing();
        if (shown == w.shown) continue;
        w.shown = shown;
        Write({{"kind", "view"}, {"name", v->ViewName()}, {"state", shown ? "shown" : "hidden"}});
    }
}

void TraceWriter::WriteSound(nlohmann::ordered_json line) {
    // The settings' sound switch mutes both the middleware and the library: what
    // starts then is not heard, so it is not a "sound" line either.
    const bool muted = (_audio && _audio->MasterVolume() <= 0.0f) || (_sounds && !_sounds->IsSoundOn());
    if (!muted) Write(std::move(line));
}

// Gives a car its number on first sight, so a car met in an event before the roster announced it
// still gets one. The number is tied to the car's address; the roster handler in Hook replaces it
// when a new car appears at the same address.
int TraceWriter::IdOf(const Car* car) {
    auto [it, added] = _ids.try_emplace(car, 0);
    if (added) it->second = ++_nextId;
    return it->second;
}

// Follows the debug panel apart from the match services, as it may be replaced at other times than
// they are. The window and the overlay are looked up only when the tool itself changes, so both
// must exist by then to be traced.
void TraceWriter::HookDebugPanel(const Engine::Container& container) {
    using namespace Velmor::DebugTool;
    DebugTool* tool = container.Resolve<DebugTool>();
    if (tool == _debugTool.Get()) return;
    // The old tool's handlers go first, also when there is no new tool to subscribe to.
    _panel.clear();
    _debugTool = tool;
    if (!tool) return;
    _panel.push_back(tool->WidgetUsed.Subscribe([this](const WidgetUse& use) {
        nlohmann::ordered_json line{{"kind", "ui"}, {"name", use.name}, {"widget", use.kind}};
        // Both parts are optional and share one key: a widget with neither gets no "value", and if
        // both were set the number would win.
        if (use.flag) line["value"] = *use.flag;
        if (use.value) line["value"] = Round2(*use.value);
        Write(std::move(line));
    }));
    if (Window* window = tool->GetWindow())
        _panel.push_back(window->Changed.Subscribe([this](ScreenMode mode, ScreenPlacing place) {
            const std::string state = NameOf(mode) + "/" + NameOf(place);
            if (state == _panelState) return;  // the edge and the mode set together at start: one line
            _panelState = state;
            Write({{"kind", "debug_panel"}, {"mode", NameOf(mode)}, {"place", NameOf(place)}});
        }));
    if (auto* overlay = tool->GetEntity().GetComponentInChildren<PerfOverlay>(true))
        _panel.push_back(overlay->Sampled.Subscribe([this](const PerfSample& s) {
            Write({{"kind", "perf"}, {"fps", Round2(s.fps)}, {"avg_fps", Round2(s.averageFps)}, {"low_fps", Round2(s.lowFps)},
                   {"resident_mb", std::round(s.residentMb)}, {"allocated_mb", std::round(s.allocatedMb)},
                   {"voices", s.voices}, {"peak", Round2(s.peak)}, {"draw_calls", s.drawCalls}, {"triangles", s.triangles},
                   {"bodies", s.bodies}, {"step_ms", Round2(s.stepMs)}, {"entities", s.entities}});
        }));
}

// Runs at the end of each frame and must be cheap when nothing changed. Prefs, links and render
// quality are hooked once and kept; the level counter and the store each have their own check; the
// rest is one group, compared as a whole further down and subscribed anew when any member of it
// differs.
void TraceWriter::Hook(Engine::Scene& scene) {
    HookDebugPanel(scene.GetContainer());
    if (auto* prefs = scene.GetContainer().Resolve<Engine::PrefsStore>(); prefs && prefs != _prefs) {
        _prefs = prefs;  // the app's, for the whole run
        // The flag the event carries is ignored: the held lines are written whichever way the
        // transaction ended.
        _prefsEnded = prefs->TransactionEnded.Subscribe([this](bool) { WriteHeld(); });
    }
    auto* game = scene.GetContainer().Resolve<GameController>();
    auto* ui = scene.GetContainer().Resolve<EventUIDispatcher>();
    auto* progress = scene.GetContainer().Resolve<ProgressHandler>();
    auto* kills = scene.GetContainer().Resolve<KillsHandler>();
    auto* cars = scene.GetContainer().Resolve<CarsHolder>();
    auto* sounds = scene.GetContainer().Resolve<Velmor::Audio::AudioManager>();
    auto* ads = scene.GetContainer().Resolve<Advertisement>();
    auto* vibration = scene.GetContainer().Resolve<VibrationManager>();
    if (auto* links = scene.GetContainer().Resolve<Engine::Links>(); links && links != _links) {
        _links = links;  // the device's, for the whole run
        _global.push_back(links->Requested().Subscribe([this](const std::string& url, bool opened) {
            Write({{"kind", "link"}, {"url", url}, {"opened", opened}});
        }));
    }
    if (auto* render = scene.GetContainer().Resolve<Engine::RenderSystem>(); render && render != _render) {
        _render = render;
        auto write = [this](Engine::RenderQuality q) {
            Write({{"kind", "quality"}, {"level", std::string(Engine::RenderQualityName(q))}});
        };
        // The quality already in force is written at once, since the change event tells only of
        // later ones; without this line the trace would not say what the run started with.
        write(render->Quality());
        _global.push_back(render->QualityChanged().Subscribe(write));
    }
    HookStore(scene);
    // The level pair each time it changes (a start, the next level); it is stored by then.
    if (auto* levels = scene.GetContainer().Resolve<LevelSystem>(); levels != _levels.Get()) {
        _levels = levels;
        // The assignment drops the handler on the previous LevelSystem, and an empty subscription
        // takes its place when there is none now. The handler holds a plain pointer, so it must
        // not outlive the system it was made for.
        _levelChanged = levels ? levels->LevelNumChanged.Subscribe([this, levels] {
            Write({{"kind", "level"}, {"level", levels->LevelNumPretty()}, {"raw_level", levels->RawLevelNum()}});
        })
                               : Engine::Subscription();
    }
    auto carEvents = scene.GetContainer().ResolveShared<CarEvents>();
    auto itemEvents = scene.GetContainer().ResolveShared<ItemEvents>();
    auto zombieEvents = scene.GetContainer().ResolveShared<ZombieEvents>();
    auto* currencies = scene.GetContainer().Resolve<Velmor::Currency::CurrencyManager>();
    auto* fillbox = scene.GetContainer().Resolve<Fillbox>();
    auto* rewards = scene.GetContainer().Resolve<RewardReceiverHandler>();
    auto* backdrop = scene.GetContainer().Resolve<MenuBackdrop>();
    if (!backdrop) backdrop = scene.FindComponent<MenuBackdrop>();  // the loading scene's, before any service is bound
    auto* pacing = scene.GetContainer().Resolve<InterstitialController>();
    // The way out on a frame without changes. Whatever is subscribed into the scoped list should
    // be compared here and remembered below: a service left out of the comparison is not noticed
    // when it is replaced, and one compared but not remembered would cause a rebuild on each
    // frame.
    if (game == _game.Get() && ui == _ui.Get() && progress == _progress.Get() && kills == _kills.Get() &&
        cars == _cars.Get() && ads == _ads.Get() && vibration == _vibration.Get() && carEvents == _carEvents &&
        itemEvents == _itemEvents && zombieEvents == _zombieEvents && currencies == _currencies.Get() &&
        fillbox == _fillbox.Get() && rewards == _rewards.Get() && backdrop == _backdrop.Get() && pacing == _pacing.Get() &&
        sounds == _sounds.Get())
        return;
    // The whole group is dropped before any of it is subscribed again. Without this, a service
    // that stayed the same while another changed would have two handlers and write each event
    // twice.
    _scoped.clear();
    _game = game;
    _ui = ui;
    _progress = progress;
    _kills = kills;
    _cars = cars;
    _ads = ads;
    _vibration = vibration;
    if (ads) {
        _scoped.push_back(ads->Activities.Subscribe([this](const Advertisement::Activity& a) {
            Write({{"kind", "ad"}, {"format", a.format}, {"placement", a.placement}, {"event", a.event}});
        }));
    }
    _pacing = pacing;
    if (pacing) {
        _scoped.push_back(pacing->Decided.Subscribe([this](const InterstitialController::Decision& d) {
            Write({{"kind", "interstitial"}, {"placement", d.placement}, {"decision", d.decision}, {"count", d.count}});
        }));
    }
    if (vibration) {
        _scoped.push_back(vibration->Vibrated.Subscribe(
            [this](const std::string& pattern) { Write({{"kind", "vibration"}, {"pattern", pattern}}); }));
    }
    // Remembered for more than the comparison: WatchTheme asks it for the theme and WriteSound
    // whether the sound is on.
    _sounds = sounds;
    if (sounds) {
        _scoped.push_back(sounds->Played().Subscribe(
            [this](std::string_view id) { WriteSound({{"kind", "sound"}, {"name", std::string(id)}}); }));
    }
    _carEvents = carEvents;
    _itemEvents = itemEvents;
    _zombieEvents = zombieEvents;
    if (carEvents) {
        _scoped.push_back(carEvents->Spawned.Subscribe([this](Car& car) {
            Engine::Vec3 p = car.GetTransform().Position();
            nlohmann::ordered_json line{{"kind", "car_spawn"}, {"car", car.GetEntity().Name()}, {"id", IdOf(&car)},
                                        {"player", car.IsPlayer()}, {"x", Round2(p.x)}, {"z", Round2(p.z)}};
            // The temper is there only if the roster told it before this event. The order needed
            // is CarSpawned, which clears an old entry, then BotSpawned, which sets the new one,
            // then this; a car without an entry, such as one BotSpawned did not name, has no
            // "temper" field.
            if (auto it = _tempers.find(&car); it != _tempers.end()) line["temper"] = it->second;
            Write(std::move(line));
        }));
        _scoped.push_back(carEvents->TrailerAttached.Subscribe([this](Engine::Entity& trailer, Car& car) {
            const Engine::Vec3 p = trailer.GetTransform().Position();
            Write({{"kind", "trailer"}, {"event", "attached"}, {"name", trailer.Name()}, {"car", car.GetEntity().Name()},
                   {"id", IdOf(&car)}, {"x", Round2(p.x)}, {"z", Round2(p.z)}});
        }));
        // The release event carries only the trailer, so this line has no car; a reader finds it
        // through the "attached" line with the same trailer name.
        _scoped.push_back(carEvents->TrailerReleased.Subscribe([this](Engine::Entity& trailer) {
            const Engine::Vec3 p = trailer.GetTransform().Position();
            Write({{"kind", "trailer"}, {"event", "released"}, {"name", trailer.Name()}, {"x", Round2(p.x)}, {"z", Round2(p.z)}});
        }));
        // Looked up only during a rebuild, and only when CarEvents is there, so it has to be bound
        // by then for effects to be traced.
        if (auto* effects = scene.GetContainer().Resolve<EffectEvents>())
            _scoped.push_back(effects->Played.Subscribe([this](const EffectPlayed& e) {
                // The effect's own name becomes the "kind", so a new effect brings a new kind into
                // the trace without a change here.
                nlohmann::ordered_json line{{"kind", std::string(e.name)}, {"x", Round2(e.at.x)}, {"z", Round2(e.at.z)}};
                // The usual scale of 1 is left out; a reader should take a missing "scale" as 1.
                if (e.scale != 1) line["scale"] = Round2(e.scale);
                if (e.car) {
                    line["car"] = e.car->GetEntity().Name();
                    line["id"] = IdOf(e.car);
                }
                Write(std::move(line));
            }));
        _scoped.push_back(carEvents->Stalled.Subscribe([this](Car& car) {
            Write({{"kind", "car_stall"}, {"car", car.GetEntity().Name()}, {"id", IdOf(&car)}, {"player", car.IsPlayer()}});
        }));
        _scoped.push_back(carEvents->Hit.Subscribe([this](const CarHit& hit) {
            // A blocked hit is kept even at zero damage: healthReduce 0 with blocked set gives a
            // line with "damage" 0, while healthReduce 0 without it gives none.
            if (hit.healthReduce <= 0 && !hit.blocked) return;  // a push without damage
            Write({{"kind", "car_hit"}, {"car", hit.car.GetEntity().Name()}, {"id", IdOf(&hit.car)},
                   {"player", hit.car.IsPlayer()}, {"damage", Round2(hit.healthReduce)},
                   {"damager", hit.damager ? hit.damager->GetEntity().Name() : ""},
                   {"damager_id", hit.damager ? IdOf(hit.damager) : 0}, {"by_player", hit.damager && hit.damager->IsPlayer()},
                   {"blocked", hit.blocked}});
        }));
    }
    if (itemEvents) {
        _scoped.push_back(itemEvents->PickedUp.Subscribe([this](const ItemPickup& p) {
            Write({{"kind", "item_pickup"}, {"item", p.itemType}, {"car", p.car.GetEntity().Name()}, {"id", IdOf(&p.car)},
                   {"player", p.car.IsPlayer()}});
        }));
        _scoped.push_back(itemEvents->AidPickedUp.Subscribe([this](const AidPickup& p) {
            Write({{"kind", "aid_pickup"}, {"car", p.car.GetEntity().Name()}, {"id", IdOf(&p.car)},
                   {"player", p.car.IsPlayer()}, {"restore", Round2(p.restoreAmount)}});
        }));
        // Shared by the activated and completed events, whose handlers each keep a copy of it. An
        // item may have no carrier at that moment; it then gets an empty car name, id 0 and
        // "player" false.
        auto itemLine = [this](const char* kind, CarItem& item) {
            Car* carrier = item.Carrier();
            Write({{"kind", kind}, {"item", item.Type()}, {"car", carrier ? carrier->GetEntity().Name() : ""},
                   {"id", carrier ? IdOf(carrier) : 0}, {"player", carrier && carrier->IsPlayer()}});
        };
        _scoped.push_back(itemEvents->Activated.Subscribe([itemLine](CarItem& item) { itemLine("item_activated", item); }));
        _scoped.push_back(itemEvents->Completed.Subscribe([itemLine](CarItem& item) { itemLine("item_completed", item); }));
        _scoped.push_back(itemEvents->RocketEnded.Subscribe([this](const RocketEnd& r) {
            Write({{"kind", "rocket"}, {"hit", r.hit}, {"x", Round2(r.x)}, {"z", Round2(r.z)}});
        }));
        _scoped.push_back(itemEvents->Damaged.Subscribe([this](const ItemHit& h) {
            Write({{"kind", "item_damage"}, {"item", h.itemType}, {"car", h.target.GetEntity().Name()},
                   {"id", IdOf(&h.target)}, {"owner_id", h.owner ? IdOf(h.owner) : 0},
                   {"by_player", h.owner && h.owner->IsPlayer()}, {"damage", Round2(h.healthReduce)}, {"blocked", h.blocked}});
        }));
    }
    if (zombieEvents) {
        _scoped.push_back(zombieEvents->HazardStarted.Subscribe([this](const HazardMet& h) {
            const Engine::Vec3 at = h.entity.GetTransform().Position();
            Write({{"kind", "hazard"}, {"type", h.type}, {"name", h.entity.Name()}, {"x", Round2(at.x)}, {"z", Round2(at.z)}});
        }));
        _scoped.push_back(zombieEvents->Splashed.Subscribe([this](const Splash& s) {
            Write({{"kind", "splash"}, {"what", s.what}, {"name", s.name}, {"x", Round2(s.position.x)},
                   {"z", Round2(s.position.z)}, {"water", s.water}});
        }));
        _scoped.push_back(zombieEvents->ZombieKilled.Subscribe([this](const ZombieDeath& d) {
            // A negative layer means no object's layer is given for the kill, and it is written as
            // "ground"; it must be tested before the layer is looked up by name.
            std::string killer = d.killerLayer < 0 ? "ground" : Engine::Layers::LayerToName(d.killerLayer);
            Write({{"kind", "zombie"}, {"name", "ZombieDied"}, {"killer_layer", killer},
                   {"killer", d.killer ? d.killer->GetEntity().Name() : ""}, {"by_player", d.killer && d.killer->IsPlayer()},
                   {"x", std::round(double(d.position.x) * 100.0) / 100.0}, {"z", std::round(double(d.position.z) * 100.0) / 100.0}});
        }));
    }
    _currencies = currencies;
    _fillbox = fillbox;
    _rewards = rewards;
    _backdrop = backdrop;
    if (backdrop) {
        _scoped.push_back(backdrop->Changed.Subscribe([this](const std::string& level, bool shown) {
            Write({{"kind", "backdrop"}, {"level", level}, {"state", shown ? "shown" : "hidden"}});
        }));
        // A backdrop that came up before this subscription raised its event unheard, so its state
        // is written here. As this is part of the rebuild, the same line comes again when another
        // service of the group changes while the backdrop is up.
        if (!backdrop->Showing().empty()) Write({{"kind", "backdrop"}, {"level", backdrop->Showing()}, {"state", "shown"}});
    }
    // Adds to the scoped list too, so it has to come after the clear above.
    if (currencies) HookEconomy(*currencies);
    if (fillbox) {
        // Both events write the same full state, so a reader needs no earlier line to understand
        // one. The progress keeps four decimals: 0.33333 becomes 0.3333.
        auto line = [this, fillbox] {
            Write({{"kind", "fillbox"}, {"progress", std::round(double(fillbox->Progress()) * 10000.0) / 10000.0},
                   {"steps", fillbox->Steps()}, {"goal", fillbox->FillTimesToComplete()}, {"rounds", fillbox->RoundsPassed()}});
        };
        _scoped.push_back(fillbox->ProgressUpdated.Subscribe(line));
        _scoped.push_back(fillbox->TargetProgressChanged.Subscribe(line));
    }
    if (rewards) {
        _scoped.push_back(rewards->Granted.Subscribe([this](const RewardGrant& g) {
            nlohmann::ordered_json line{{"kind", "reward"}, {"source", g.source}};
            // A grant is written as a skin or as coins: when a skin is named, the coins field is
            // left out even if it holds an amount.
            if (!g.skin.empty()) line["skin"] = g.skin;
            else line["coins"] = g.coins;
            Write(std::move(line));
        }));
    }
    if (kills) {
        _scoped.push_back(kills->Credited.Subscribe([this](Car& car, KillCredit credit) {
            nlohmann::ordered_json line{{"kind", "car_destroyed"}, {"car", car.GetEntity().Name()}, {"id", IdOf(&car)},
                                        {"player", car.IsPlayer()}, {"cause", ToString(car.LastCrushCause())},
                                        {"credit", ToString(credit)}};
            // Only a fall gets a speed. The height component is left out: a velocity of (3, -20,
            // 4) is written as 5, not as about 20.6.
            if (car.LastCrushCause() == CrushCause::Fall) {
                // How fast it left the arena: its speed across the ground (the fall adds none).
                const Engine::Vec3 v = car.Velocity();
                line["speed"] = Round2(std::sqrt(v.x * v.x + v.z * v.z));
            }
            Write(std::move(line));
        }));
    }
    if (cars) {
        // A car's id is given when the roster makes it: names repeat, pointers are reused.
        _scoped.push_back(cars->CarSpawned.Subscribe([this](Car& car, const CarSkin&, Engine::Entity&) {
            // Overwrites instead of asking IdOf, which would hand a new car at a reused address
            // the number of the old one.
            _ids[&car] = ++_nextId;
            // A temper left by an earlier car at this address must not pass to the new one, which
            // may not be a bot.
            _tempers.erase(&car);
        }));
        _scoped.push_back(cars->BotSpawned.Subscribe(
            [this](Car& car, bool aggressive) { _tempers[&car] = aggressive ? "aggressive" : "calm"; }));
        _scoped.push_back(cars->PlayerDied.Subscribe([this, cars] {
            // The roster may have no player left by the time this is heard; the cause is then
            // "other".
            Car* player = cars->Player();
            Write({{"kind", "player_died"}, {"cause", player ? ToString(player->LastCrushCause()) : "other"}});
        }));
    }
    if (progress) {
        // The arrow around the player's car: where it points, and when it goes.
        _scoped.push_back(progress->ArrowShowed.Subscribe([this](Engine::Entity& target) {
            const Engine::Vec3 at = target.GetTransform().Position();
            Write({{"kind", "progress"}, {"name", "ArrowShowed"}, {"target", target.Name()}, {"x", Round2(at.x)},
                   {"z", Round2(at.z)}});
        }));
        _scoped.push_back(progress->ArrowHided.Subscribe([this] { Write({{"kind", "progress"}, {"name", "ArrowHided"}}); }));
        _scoped.push_back(progress->ProgressChanged.Subscribe([this, progress] {
            // Current and max are written as they are, the percent to three decimals, so 0.66667
            // becomes 0.667.
            Write({{"kind", "progress"}, {"name", "ProgressChanged"}, {"current", progress->Current()},
                   {"max", progress->Max()}, {"percent", std::round(double(progress->Percent()) * 1000.0) / 1000.0}});
        }));
    }
    if (game) {
        _scoped.push_back(game->Started.Subscribe([this] { WriteMatch("running"); }));
        _scoped.push_back(game->Stopped.Subscribe([this] { WriteMatch("stopped"); }));
        _scoped.push_back(game->MovedToMenu.Subscribe([this] { WriteMatch("menu"); }));
    }
    if (ui) {
        // Keeps a reference to the scene, which therefore has to outlive this subscription. The
        // node is the one active while the handler runs, and without a navigation graph the field
        // is missing.
        _scoped.push_back(ui->EventCame.Subscribe([this, &scene](const std::string& name) {
            nlohmann::ordered_json line{{"kind", "ui"}, {"name", name}};
            if (auto* graph = Engine::NavigationGraphController::Of(scene)) line["node"] = graph->ActiveNode();
            Write(std::move(line));
        }));
    }
}

// Subscribes to the currencies configured at the time of the call; one configured later is not
// heard until the next rebuild of the scoped list.
void TraceWriter::HookEconomy(Velmor::Currency::CurrencyManager& currencies) {
    for (const auto& ref : currencies.ConfiguredCurrencies()) {
        Velmor::Currency::Currency* currency = ref.Get();
        // An entry may point to a currency that is not there; it is skipped and the others are
        // still hooked.
        if (!currency) continue;
        // Updated carries previous - new; the trace gives the change as new - previous.
        _scoped.push_back(currency->Updated.Subscribe([this, currency](float previousMinusNew) {
            // Going from 100 to 130 coins, the event carries -30 and the line says "amount" 130,
            // "delta" 30.
            Write({{"kind", "currency"}, {"type", currency->Type()}, {"amount", currency->Amount()},
                   {"delta", -previousMinusNew}});
        }));
    }
}

// Called by Hook on each frame, with a comparison and a list of its own, so that opening or
// leaving the store does not rebuild the match handlers. If one of the three objects changes, all
// three are subscribed again.
void TraceWriter::HookStore(Engine::Scene& scene) {
    auto* store = scene.GetContainer().Resolve<UISkinStorePage>();
    auto* selector = scene.GetContainer().Resolve<UISkinSelector>();
    auto* garage = scene.GetContainer().Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    if (store == _store.Get() && selector == _selector.Get() && garage == _garage.Get()) return;
    _storeSubs.clear();
    _store = store;
    _selector = selector;
    _garage = garage;
    // No page yet: the first page opened after a rebuild is written even if it has the same number
    // as the last one before it.
    _storePage = -1;
    using Velmor::SkinSystem::Skin;
    if (store) {
        _storeSubs.push_back(store->PageOpened.Subscribe([this](int page) {
            if (page == _storePage) return;  // the carousel settling on the page a button opened
            _storePage = page;
            Write({{"kind", "ui"}, {"name", "store_page"}, {"page", page}});
        }));
        _storeSubs.push_back(store->Highlighted.Subscribe(
            [this](const Skin& skin) { Write({{"kind", "store"}, {"event", "highlight"}, {"skin", skin.Id()}}); }));
        _storeSubs.push_back(store->Purchased.Subscribe([this](const Skin& skin, int price) {
            // "owned" is read from the skin while the event is handled, so it shows whether the
            // purchase had already taken effect by then.
            Write({{"kind", "store"}, {"event", "bought"}, {"skin", skin.Id()}, {"price", price}, {"owned", skin.IsAvailable()}});
        }));
        _storeSubs.push_back(store->PurchaseRefused.Subscribe([this](int price, float coins) {
            Write({{"kind", "store"}, {"event", "refused"}, {"price", price}, {"coins", Round2(coins)}});
        }));
    }
    if (selector) {
        _storeSubs.push_back(selector->SkinChanged.Subscribe([this](Skin& skin) {
            Write({{"kind", "ui"}, {"name", "garage_car"}, {"skin", skin.Id()}, {"owned", skin.IsAvailable()}});
        }));
    }
    if (garage) {
        _storeSubs.push_back(garage->CurrentSkinChanged.Subscribe(
            [this](Skin& skin) { Write({{"kind", "skin"}, {"selected", skin.Id()}}); }));
        // Every owned flag as it is stored: what a kill can no longer take back.
        _storeSubs.push_back(garage->AvailabilityStored.Subscribe([this](const Skin& skin) {
            Write({{"kind", "ownership"}, {"skin", skin.Id()}, {"owned", skin.IsAvailable()}});
        }));
    }
}

// Looks the services up at the moment of writing instead of using the remembered ones, so the line
// shows the level as it stands when the match changes state. What is not bound is left out:
// without a LevelSystem there are no level fields, and without a loaded level no "content".
void TraceWriter::WriteMatch(const char* state) {
    nlohmann::ordered_json line{{"kind", "match"}, {"state", state}};
    if (auto* levels = _scene.GetContainer().Resolve<LevelSystem>()) {
        line["level"] = levels->LevelNumPretty();
        line["raw_level"] = levels->RawLevelNum();
        line["pass"] = levels->PlayedPass();
    }
    if (auto* loader = _scene.GetContainer().Resolve<LevelController>(); loader && loader->CurrentLevel())
        line["content"] = loader->CurrentLevel()->GetEntity().Name();
    Write(std::move(line));
}

}  // namespace Game
