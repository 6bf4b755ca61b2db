/*
 * Copies the log lines raised during its lifetime into a list for later searching, optionally with
 * the console off; lines under the minimum level never reach it.
 */
#include "engine/log/LogCapture.h"

namespace Engine {

LogCapture::LogCapture(bool silenceConsole) : _silenced(silenceConsole) {
    // The callback holds this, so the object must stay where it is; the subscription member
    // removes the callback on destruction.
    _subscription = Log::Lines().Subscribe([this](LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
    });
    if (_silenced) Log::SetConsoleEnabled(false);
}

LogCapture::~LogCapture() {
    if (_silenced) Log::SetConsoleEnabled(true);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const Line& l : _lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& l : _lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& l : _lines)
        if (l.level == level) ++n;
    return n;
}

}  // namespace Engine
