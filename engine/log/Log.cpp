#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    Event<LogLevel, const std::string&> lines;
    LogLevel minLevel = LogLevel::Info;
    bool consoleEnabled = true;

    LogState() {
        console = std::make_shared<spdlog::logger>("wreckyard", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("%^%l%$ %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string Log::Excerpt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Log::Format(std::string_view who, std::string_view message) {
    std::string line;
    line.reserve(who.size() + message.size() + 3);
    line += '[';
    line += who;
    line += "] ";
    line += message;
    return line;
}

void Log::Write(LogLevel level, std::string_view who, std::string_view message) {
    LogState& s = State();
    if (level < s.minLevel) return;
    std::string line = Format(who, message);
    if (s.consoleEnabled) {
        switch (level) {
            case LogLevel::Info: s.console->info(line); break;
            case LogLevel::Warning: s.console->warn(line); break;
            case LogLevel::Error: s.console->error(line); break;
        }
    }
    s.lines.Invoke(level, line);
}

void Log::Info(std::string_view who, std::string_view message) { Write(LogLevel::Info, who, message); }
void Log::Warning(std::string_view who, std::string_view message) { Write(LogLevel::Warning, who, message); }
void Log::Error(std::string_view who, std::string_view message) { Write(LogLevel::Error, who, message); }

Event<LogLevel, const std::string&>& Log::Lines() { return State().lines; }
void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

}  // namespace Engine
