#pragma once
// Collects log lines while it lives; tests use it to check warnings and errors.
#include "engine/log/Log.h"

#include <string>
#include <vector>

namespace Engine {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    /// True when some line at the given level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Subscription _subscription;
    bool _silenced;
};

}  // namespace Engine
