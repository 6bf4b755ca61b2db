/*
 * Collects events as JSON lines in memory and appends them to a file in batches. ReportEvent sends
 * the batch when it is full, and the destructor sends what is left.
 */
#include "game/services/MobileAnalyticsClient.h"

#include "engine/log/Log.h"

#include <fstream>
#include <system_error>

namespace Game {
namespace {
constexpr const char* WHO = "MobileAnalyticsClient";
}  // namespace

// A buffer size of 0 is taken as 1, which writes each event at once.
MobileAnalyticsClient::MobileAnalyticsClient(std::filesystem::path dataDir, size_t bufferSize)
    : _file(dataDir / "analytics" / "events.jsonl"), _bufferSize(bufferSize == 0 ? 1 : bufferSize) {}

MobileAnalyticsClient::~MobileAnalyticsClient() { SendEventsBuffer(); }

void MobileAnalyticsClient::ReportEvent(const std::string& eventName, const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["params"] = params.ToJson();
    _buffer.push_back(line.dump());
    // With a size of 3, the third event triggers the write. If that fails, the buffer stays full
    // and the fourth event tries again with all four.
    if (_buffer.size() >= _bufferSize) SendEventsBuffer();
}

bool MobileAnalyticsClient::SendEventsBuffer() {
    if (_buffer.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::ofstream out(_file, std::ios::app);
    if (out) {
        for (const std::string& line : _buffer) out << line << '\n';
        out.flush();
    }
    // Catches both a file that did not open and a write or flush that failed.
    if (!out) {
        Engine::Log::Warning(WHO, "Cannot write " + _file.string() + "; " + std::to_string(_buffer.size()) +
                                      " events kept for the next send");
        return false;
    }
    _buffer.clear();
    return true;
}

}  // namespace Game
