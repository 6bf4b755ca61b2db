#pragma once
// The game's analytics facade. Every event goes to the mobile analytics
// client (only once it has been activated) and to the engine's analytics
// service (when the application set one up). Events and their parameters:
//   "level_start"  level (string), raw_level (int)
//   "level_finish" level, result ("lose"), raw_level, time (int s), kills, progress (0)
//   "video_ads_available" ad_type, placement, result, connection (bool)
//   "video_ads_started"   ad_type, placement, result ("start"), connection
#include "engine/events/Event.h"
#include "game/services/AnalyticsParams.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {

class EngineAnalyticsService;

class Analytic {
public:
    static void Send(const std::string& eventName, const AnalyticsParams& args);
    static void Send(const std::string& eventName);
    /// Pairs in order; a name given twice is the caller's fault: logged, and the event is not sent.
    static void Send(const std::string& eventName, const std::vector<std::pair<std::string, AnalyticsValue>>& args);
    /// Asks the mobile client to send its buffered events now (nothing before it is activated).
    static void SendBufferForce();

    /// The engine service every event also goes to (nullptr: none).
    static void SetEngineService(EngineAnalyticsService* service);
    static EngineAnalyticsService* EngineService();

    /// Every event sent, after the back-ends had it (the trace listens).
    static Engine::Event<const std::string&, const AnalyticsParams&>& Sent();
};

}  // namespace Game
