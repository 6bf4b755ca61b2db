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
    /// Delivers what is left and stops being the instance.
    ~MobileAnalyticsClient();
    MobileAnalyticsClient(const MobileAnalyticsClient&) = delete;
    MobileAnalyticsClient& operator=(const MobileAnalyticsClient&) = delete;

    /// The activated client, or nullptr before activation.
    static MobileAnalyticsClient* Instance();
    /// Makes this client the instance the facade reports to.
    void Activate();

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
};

}  // namespace Game
