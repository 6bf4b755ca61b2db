#pragma once
// The game's log. Every line a component writes has the form "[{0}] {1}":
// the writer's type name and the message. Listeners (the trace, tests) see
// every line after it is formatted.
#include "engine/events/Event.h"

#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

class Log {
public:
    static void Info(std::string_view who, std::string_view message);
    static void Warning(std::string_view who, std::string_view message);
    static void Error(std::string_view who, std::string_view message);
    static void Write(LogLevel level, std::string_view who, std::string_view message);

    /// Stored or outside text quoted in a line, cut to `limit` bytes ("abc... (104857600 bytes)"),
    /// so a damaged value is never echoed whole into the log.
    static std::string Excerpt(std::string_view text, size_t limit = 64);

    /// "[who] message", the one line format of the game.
    static std::string Format(std::string_view who, std::string_view message);

    /// Raised for every line: level and the formatted line.
    static Event<LogLevel, const std::string&>& Lines();

    /// Lines below this level are neither printed nor raised (default Info).
    static void SetMinLevel(LogLevel level);
    /// Silences the console sink (listeners still see every line).
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace Engine
