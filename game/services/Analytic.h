#pragma once
// The game's analytics: one per run, bound in the scene's container. Every
// event goes to the mobile analytics client (only once it has been
// activated) and to the engine's analytics service, either of which the
// application may leave out. Events and their parameters:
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
class MobileAnalyticsClient;

class Analytic {
public:
    explicit Analytic(MobileAnalyticsClient* mobile = nullptr, EngineAnalyticsService* engine = nullptr)
        : _mobile(mobile), _engine(engine) {}

    void Send(const std::string& eventName, const AnalyticsParams& args);
    void Send(const std::string& eventName);
    /// Pairs in order; a name given twice is the caller's fault: logged, and the event is not sent.
    void Send(const std::string& eventName, const std::vector<std::pair<std::string, AnalyticsValue>>& args);
    /// Asks the mobile client to send its buffered events now (nothing before it is activated).
    void SendBufferForce();

    /// The engine service every event also goes to (nullptr: none).
    void SetEngineService(EngineAnalyticsService* service) { _engine = service; }
    EngineAnalyticsService* EngineService() const { return _engine; }

    /// Every event sent, after the back-ends had it (the trace listens).
    Engine::Event<const std::string&, const AnalyticsParams&> Sent;

private:
    MobileAnalyticsClient* _mobile;
    EngineAnalyticsService* _engine;
};

}  // namespace Game
