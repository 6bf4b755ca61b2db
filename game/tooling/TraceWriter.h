#pragma once
// The run's trace, one JSON object per line:
//   {"t": 1.25, "frame": 75, "kind": "analytics", "name": "level_start", "params": {...}}
//   {"t": ..., "kind": "ui", "name": "start-clicked", "node": "Match"}
//   {"t": ..., "kind": "log", "level": "warning", "line": "[LevelInfo] ..."}
//   {"t": ..., "kind": "match", "state": "menu"|"running"|"stopped", "level": "2", "raw_level": 1, "content": "Arena01"}
//   {"t": ..., "kind": "level", "level": "3", "raw_level": 2}   the level pair as stored, each time it changes
//   {"t": ..., "kind": "car_spawn", "car": "Racer", "id": 3, "player": false, "x": .., "z": .., "temper": "calm"}
//   {"t": ..., "kind": "car_hit", "car": .., "id": .., "player": .., "damage": 3, "damager": .., "damager_id": ..,
//                                 "by_player": .., "blocked": ..}
//   {"t": ..., "kind": "car_destroyed", "car": .., "id": .., "player": .., "cause": "health"|"fall"|"exit"|"other",
//                                       "credit": "kill"|"assist"|"none"}
//   {"t": ..., "kind": "player_died", "cause": ..}
//   {"t": ..., "kind": "item_pickup"|"item_activated"|"item_completed", "item": "Minigun", "car": .., "id": .., "player": ..}
//   {"t": ..., "kind": "item_damage", "item": "Saw", "car": .., "id": .., "owner_id": .., "by_player": .., "damage": ..,
//                                     "blocked": ..}
//   {"t": ..., "kind": "aid_pickup", "car": .., "id": .., "player": .., "restore": ..}
//   {"t": ..., "kind": "rocket", "hit": "car"|"wall"|"ground"|"prop"|"other"|"range", "x": .., "z": ..}
//   {"t": ..., "kind": "zombie", "name": "ZombieDied", "killer_layer": "Killer", ..}  and "progress"
//   {"t": ..., "kind": "progress", "name": "ArrowShowed", "target": "Zombie", "x": .., "z": ..}  and "ArrowHided"
//   {"t": ..., "kind": "hazard", "type": "SimpleRotator", "name": "Fan", "x": .., "z": ..}  (one coming into play)
//   {"t": ..., "kind": "trailer", "event": "attached"|"released", "name": .., "car": .., "id": .., "x": .., "z": ..}
//   {"t": ..., "kind": "splash", "what": "car"|"zombie"|"prop", "name": .., "x": .., "z": .., "water": ..}  (a fall into that water)
//   {"t": ..., "kind": "ad", "format": "interstitial"|"rewarded", "placement": "next_level",
//                       "event": "requested"|"started"|"finished"|"skipped"|"failed"|"bypassed"}
//   {"t": ..., "kind": "interstitial", "placement": "next_level", "decision": "early"|"counting"|"cooldown"|"show",
//                                      "count": 3}  (each break the pacing weighs)
//   {"t": ..., "kind": "vibration", "pattern": "peek"|"pop"}
//   {"t": ..., "kind": "link", "url": "https://...", "opened": false}
//   {"t": ..., "kind": "ui", "name": "Next Level", "widget": "button"|"toggle"|"range", "value": ..}  (debug panel)
//   {"t": ..., "kind": "debug_panel", "mode": "Hided"|"Minimal"|"Full", "place": "Up"|"Down"|"Left"|"Right"}
//   {"t": ..., "kind": "perf", "fps": .., "avg_fps": .., "low_fps": .., "draw_calls": .., "triangles": .., ...}
//     (once a second while the performance overlay is on)
//   {"t": ..., "kind": "currency", "type": "Soft", "amount": 12, "delta": 1}   every change (delta: new - previous)
//   {"t": ..., "kind": "fillbox", "progress": 0.6667, "steps": 2, "goal": 3, "rounds": 0}  every write
//   {"t": ..., "kind": "reward", "source": "fillbox"|"chest", "skin": "jeep"}  or .., "coins": 100}
//   {"t": ..., "kind": "sparks", "x": .., "z": .., "scale": 1.1, "car": .., "id": ..}  at a ram (scale by damage)
//   {"t": ..., "kind": "car_smoke"|"car_fire", "x": .., "z": .., "car": .., "id": ..}  a damaged car starts to smoke, to burn
//   {"t": ..., "kind": "explosion"|"scorch", "x": .., "z": .., "car": .., "id": ..}  a crushed car blows up, leaves its mark
//   {"t": ..., "kind": "splat", "x": .., "z": ..}  a zombie's stain where it fell
//   {"t": ..., "kind": "backdrop", "level": "levels/arena_01.json", "state": "shown"|"hidden"}  the arena behind the loading screen, the menu
//   {"t": ..., "kind": "quality", "level": "low"|"medium"|"high"}  the render quality at start and at every change
//   {"t": ..., "kind": "sound", "name": "Crash", "car": .., "id": ..}  a sound group or sound id as it starts
//                                   ("car" and "id" when a car plays it; none while the sound is off)
// "log" holds warnings and errors only. The match services are picked up when
// the main scene arrives.
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioMiddleware;
class PrefsStore;
class RenderSystem;
class Scene;
class UIView;
}
namespace Velmor::Currency {
class CurrencyManager;
}

namespace Velmor::Audio {
class AudioManager;
}

namespace Game {

class GameController;
class EventUIDispatcher;
class ProgressHandler;
class KillsHandler;
class CarsHolder;
class Car;
class Advertisement;
class VibrationManager;
class CarEvents;
class ItemEvents;
class ZombieEvents;
class Fillbox;
class RewardReceiverHandler;
class MenuBackdrop;
class UISkinStorePage;
class UISkinSelector;
class LevelSystem;
class InterstitialController;

class TraceWriter : public Engine::SceneSystem {
public:
    /// Opens (truncates) the file; IsOpen() tells whether it could.
    TraceWriter(Engine::Scene& scene, const std::string& file);
    ~TraceWriter() override;
    bool IsOpen() const { return static_cast<bool>(_out); }

    void BeginFrame(Engine::Scene& scene) override { Hook(scene); }
    /// The scene installer bound the match: hook it before its first events.
    void Installed(Engine::Scene& scene, Engine::Container&) override { Hook(scene); }
    void EndFrame(Engine::Scene& scene) override;

    void Write(nlohmann::ordered_json line);

private:
    void Hook(Engine::Scene& scene);
    void WriteMatch(const char* state);
    void HookDebugPanel(const Engine::Container& container);
    void HookEconomy(Velmor::Currency::CurrencyManager& currencies);
    void HookStore(Engine::Scene& scene);
    void WriteSound(nlohmann::ordered_json line);
    void WriteHeld();
    int IdOf(const Car* car);

    Engine::Scene& _scene;
    std::ofstream _out;
    Engine::Ref<GameController> _game;
    Engine::Ref<EventUIDispatcher> _ui;
    Engine::Ref<ProgressHandler> _progress;
    Engine::Ref<KillsHandler> _kills;
    Engine::Ref<CarsHolder> _cars;
    Engine::Ref<Advertisement> _ads;
    Engine::Ref<VibrationManager> _vibration;
    const void* _links = nullptr;
    // The store whose transactions hold lines back: what is heard inside one is
    // written once it ends, so the trace never shows a value a kill could still lose.
    const Engine::PrefsStore* _prefs = nullptr;
    Engine::Subscription _prefsEnded;
    std::vector<std::string> _held;
    Engine::Ref<Velmor::Audio::AudioManager> _sounds;
    const Engine::AudioMiddleware* _audio = nullptr;
    const Engine::RenderSystem* _render = nullptr;  // the app's, its quality lines
    // The match's events objects, kept while hooked so that a new match's never
    // takes the address of an old one's.
    std::shared_ptr<CarEvents> _carEvents;
    std::shared_ptr<ItemEvents> _itemEvents;
    std::shared_ptr<ZombieEvents> _zombieEvents;
    Engine::Ref<Engine::Component> _debugTool;
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencies;
    Engine::Ref<Fillbox> _fillbox;
    Engine::Ref<RewardReceiverHandler> _rewards;
    Engine::Ref<MenuBackdrop> _backdrop;
    Engine::Ref<UISkinStorePage> _store;
    Engine::Ref<UISkinSelector> _selector;
    Engine::Ref<Engine::Component> _garage;  // the "Garage" skin system
    std::vector<Engine::Subscription> _storeSubs;
    int _storePage = -1;  // the page last written
    Engine::Ref<LevelSystem> _levels;
    Engine::Subscription _levelChanged;
    Engine::Ref<InterstitialController> _pacing;
    std::map<const Car*, int> _ids;             // trace id of each car the roster made
    std::map<const Car*, std::string> _tempers;  // bots' "aggressive" or "calm"
    int _nextId = 0;
    std::vector<Engine::Subscription> _global;
    std::vector<Engine::Subscription> _scoped;  // of the hooked services
    std::vector<Engine::Subscription> _panel;   // of the debug panel
    std::string _panelState;                    // "Minimal/Up": the last one written
    struct WatchedView {
        Engine::Ref<Engine::UIView> view;
        bool shown = false;
    };
    void WatchViews(Engine::Scene& scene);
    void WatchTheme();
    std::string _theme;  // the theme last written
    std::vector<WatchedView> _views;  // every screen view, for the "view" lines
    int64_t _viewsFoundAt = -1;       // frame of the last look for views
};

}  // namespace Game
