#pragma once
// A scene with the ad manager, its network adapter and the stand-in ad
// network, an in-memory store and a fixed network answer. Analytics events
// and the manager's activities are collected in order.
#include "engine/content/ContentLibrary.h"
#include "engine/device/NetworkReachability.h"
#include "engine/di/Container.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/services/AdNetworkAdapter.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytic.h"
#include "game/services/StandInAdNetwork.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AdTest {

class AdWorld {
public:
    Engine::LogCapture log;
    std::unique_ptr<Engine::PrefsStore> prefs = Engine::PrefsStore::OpenInMemory();
    Engine::NetworkReachability network;
    Game::Analytic analytic;  // no back-ends: the events are only heard
    Engine::Scene scene;
    Engine::Entity* root = nullptr;
    Game::Advertisement* ads = nullptr;
    Game::AdNetworkAdapter* adapter = nullptr;
    Game::StandInAdNetwork* sdk = nullptr;
    std::vector<std::string> analytics;   // "name ad_type placement result connection"
    std::vector<std::string> activities;  // "format placement event"

    /// `prepare` runs before anything wakes (store contents, settings).
    explicit AdWorld(const std::function<void(AdWorld&)>& prepare = {}) {
        network.SetOverride(true);
        auto& di = scene.GetContainer();
        di.Bind(*prefs);
        di.Bind(network);
        di.Bind(analytic);
        root = &scene.CreateEntity("Ads");
        root->SetActive(false);
        ads = &root->AddComponent<Game::Advertisement>();
        adapter = &scene.CreateEntity("Adapter", root).AddComponent<Game::AdNetworkAdapter>();
        sdk = &scene.CreateEntity("Network", root).AddComponent<Game::StandInAdNetwork>();
        ads->AddAdapter(*adapter);
        di.Bind(*ads);
        di.Bind<Game::AdNetworkSdk>(*sdk);
        _sent = analytic.Sent.Subscribe([this](const std::string& n, const Game::AnalyticsParams& p) {
            std::string line = n;
            for (auto& [k, v] : p.Items())
                line += " " + (std::holds_alternative<bool>(v) ? std::string(std::get<bool>(v) ? "true" : "false")
                                                               : std::get<std::string>(v));
            analytics.push_back(line);
        });
        _acts = ads->Activities.Subscribe([this](const Game::Advertisement::Activity& a) {
            activities.push_back(a.format + " " + a.placement + " " + a.event);
        });
        if (prepare) prepare(*this);
        di.InjectTree(*root);
        root->SetActive(true);
    }

    /// Real and game time together, in frames of 1/60 s.
    void Wait(float seconds) { scene.Advance(seconds); }

private:
    Engine::Subscription _sent, _acts;
};

/// What the caller's callbacks saw, in order: "success(true)", "fail", "completion".
struct Calls {
    std::vector<std::string> seen;
    std::function<void(bool)> Watched() {
        return [this](bool w) { seen.push_back(w ? "success(true)" : "success(false)"); };
    }
    std::function<void()> Named(std::string name) {
        return [this, name] { seen.push_back(name); };
    }
};

}  // namespace AdTest
