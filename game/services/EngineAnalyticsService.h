#pragma once
// Stand-in for the engine's own analytics service: every custom event is
// stored at once as a row of DATA_DIR/analytics.sqlite
// (events: id, name, params as JSON text).
#include "game/services/AnalyticsParams.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace Game {

class EngineAnalyticsService {
public:
    /// Opens (or creates) the database; an unusable file is logged and the service stores nothing.
    static std::unique_ptr<EngineAnalyticsService> Open(const std::filesystem::path& dataDir);
    ~EngineAnalyticsService();
    EngineAnalyticsService(const EngineAnalyticsService&) = delete;
    EngineAnalyticsService& operator=(const EngineAnalyticsService&) = delete;

    /// Stores the event; false when it could not be stored.
    bool CustomEvent(const std::string& eventName, const AnalyticsParams& params);
    bool IsOpen() const { return _db != nullptr; }

    struct Row {
        std::string name;
        std::string params;  // JSON object text
    };
    /// Every stored event in the order they came (tests and tools).
    std::vector<Row> ReadAll() const;

private:
    EngineAnalyticsService() = default;
    sqlite3* _db = nullptr;
};

}  // namespace Game
