#include "game/services/Analytic.h"

#include "engine/log/Log.h"
#include "game/services/EngineAnalyticsService.h"
#include "game/services/MobileAnalyticsClient.h"

namespace Game {
namespace {
EngineAnalyticsService* g_engineService = nullptr;
}

void Analytic::Send(const std::string& eventName, const AnalyticsParams& args) {
    if (MobileAnalyticsClient* mobile = MobileAnalyticsClient::Instance()) mobile->ReportEvent(eventName, args);
    if (g_engineService) g_engineService->CustomEvent(eventName, args);
    Sent().Invoke(eventName, args);
}

void Analytic::Send(const std::string& eventName) { Send(eventName, AnalyticsParams{}); }

void Analytic::Send(const std::string& eventName, const std::vector<std::pair<std::string, AnalyticsValue>>& args) {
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
    if (MobileAnalyticsClient* mobile = MobileAnalyticsClient::Instance()) mobile->SendEventsBuffer();
}

void Analytic::SetEngineService(EngineAnalyticsService* service) { g_engineService = service; }
EngineAnalyticsService* Analytic::EngineService() { return g_engineService; }

Engine::Event<const std::string&, const AnalyticsParams&>& Analytic::Sent() {
    static Engine::Event<const std::string&, const AnalyticsParams&> sent;
    return sent;
}

}  // namespace Game
