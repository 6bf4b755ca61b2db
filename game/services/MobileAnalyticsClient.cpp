/*
 * Collects events in memory as finished JSON lines and appends them to a file in batches.
 * Reporting, an explicit send and the destructor all go through SendEventsBuffer, which empties
 * the buffer only after the whole batch has been written. ReportEvent does not look at the active
 * flag; that is left to the caller.
 */
#include "game/services/MobileAnalyticsClient.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Game {
namespace {
constexpr const char* WHO = "MobileAnalyticsClient";
}  // namespace

// A size of 0 becomes 1, which delivers each event as it is reported.
MobileAnalyticsClient::MobileAnalyticsClient(std::filesystem::path dataDir, size_t bufferSize)
    : _file(dataDir / "analytics" / "events.jsonl"), _bufferSize(bufferSize == 0 ? 1 : bufferSize) {}

MobileAnalyticsClient::~MobileAnalyticsClient() { SendEventsBuffer(); }

void MobileAnalyticsClient::ReportEvent(const std::string& eventName, const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["params"] = params.ToJson();
    // Without indentation, and with line breaks inside strings escaped, one event is exactly one
    // line. The replace handler substitutes invalid UTF-8, where the default handler would throw.
    _buffer.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // After a failed delivery the buffer stays at or above the limit, so each further event tries
    // again: with a limit of 32, the 33rd event retries all 33.
    if (_buffer.size() >= _bufferSize) SendEventsBuffer();
}

bool MobileAnalyticsClient::SendEventsBuffer() {
    if (_buffer.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::string text;
    for (const std::string& line : _buffer) text += line + '\n';
    // Neither the file nor its folder may be a link: the events stay in the data folder.
    std::string trouble;
    // O_NOFOLLOW below refuses a link only in the last part of the path, so the folder needs its
    // own check.
    if (std::filesystem::is_symlink(_file.parent_path(), ec)) {
        trouble = "its folder is a link";
    } else if (const int fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644); fd < 0) {
        trouble = errno == ELOOP ? "it is a link" : std::strerror(errno);
    } else {
        // write may take only part of the text, so the loop goes on from done: if 60 of 100 bytes
        // went out, the next call offers the other 40. An interrupted call (EINTR) is simply
        // repeated.
        for (size_t done = 0; done < text.size() && trouble.empty();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n > 0) done += static_cast<size_t>(n);
            else if (n < 0 && errno != EINTR) trouble = std::strerror(errno);
        }
        ::close(fd);
    }
    if (!trouble.empty()) {
        Engine::Log::Warning(WHO, "Cannot write " + _file.string() + " (" + trouble + "); " +
                                      std::to_string(_buffer.size()) + " events kept for the next send");
        return false;
    }
    _buffer.clear();
    return true;
}

}  // namespace Game
