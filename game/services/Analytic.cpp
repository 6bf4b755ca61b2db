/*
 * Fans each event out to the mobile client, the engine service and then the Sent listeners. The
 * other Send overloads end in the one taking AnalyticsParams, so the back-ends are chosen in one
 * place.
 */
#include "game/services/Analytic.h"

#include "engine/log/Log.h"
#include "game/services/EngineAnalyticsService.h"
#include "game/services/MobileAnalyticsClient.h"

namespace Game {

void Analytic::Send(const std::string& eventName, const AnalyticsParams& args) {
    if (_mobile && _mobile->IsActive()) _mobile->ReportEvent(eventName, args);
    if (_engine) _engine->CustomEvent(eventName, args);
    Sent.Invoke(eventName, args);
}

void Analytic::Send(const std::string& eventName) { Send(eventName, AnalyticsParams{}); }

void Analytic::Send(const std::string& eventName, const std::vector<std::pair<std::string, AnalyticsValue>>& args) {
    // The whole set is built before anything is sent, so a repeated name found late still leaves
    // no back-end with a partial event.
    AnalyticsParams params;
    for (const auto& [name, value] : args)
        if (!params.Add(name, value)) {
            Engine::Log::Error("Analytic", "Event \"" + eventName + "\" has the parameter \"" + name +
                                               "\" twice; the event is not sent");
            return;
        }
    Send(eventName, params);
}

void Analytic::SendBufferForce() {
    if (_mobile && _mobile->IsActive()) _mobile->SendEventsBuffer();
}

}  // namespace Game
