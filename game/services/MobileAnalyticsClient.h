#pragma once
// Stand-in for the mobile analytics SDK: buffers events and delivers them as
// JSON Lines ({"event": ..., "params": {...}}) appended to
// DATA_DIR/analytics/events.jsonl when asked to (SendEventsBuffer), when the
// buffer is full, and when the client goes away. A delivery that fails keeps
// the buffer for the next attempt.
#include "game/services/AnalyticsParams.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Game {

class MobileAnalyticsClient {
public:
    static constexpr size_t DEFAULT_BUFFER_SIZE = 32;  // events

    explicit MobileAnalyticsClient(std::filesystem::path dataDir, size_t bufferSize = DEFAULT_BUFFER_SIZE);
    /// Delivers what is left.
    ~MobileAnalyticsClient();
    MobileAnalyticsClient(const MobileAnalyticsClient&) = delete;
    MobileAnalyticsClient& operator=(const MobileAnalyticsClient&) = delete;

    /// From now on the game's analytics (Analytic) report to this client.
    void Activate() { _active = true; }
    bool IsActive() const { return _active; }

    void ReportEvent(const std::string& eventName, const AnalyticsParams& params);
    void ReportEvent(const std::string& eventName) { ReportEvent(eventName, {}); }
    /// Appends every buffered event to the file; false (buffer kept) when it cannot be written.
    bool SendEventsBuffer();

    size_t Buffered() const { return _buffer.size(); }
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    size_t _bufferSize;
    std::vector<std::string> _buffer;  // one JSON line each
    bool _active = false;
};

}  // namespace Game
