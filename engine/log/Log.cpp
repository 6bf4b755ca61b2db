/*
 * Sends each log line to up to three places: the console logger, the run's file and the listeners.
 * One shared state holds the loggers and levels, and each destination has its own gate, so a line
 * can reach one and skip another. Log::Write carries levelled lines, while LogFile::Detail
 * bypasses the listeners. Until LogFile::Open succeeds there is no file logger and that branch is
 * skipped.
 */
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <system_error>

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    fs::path filePath;
    std::string filePathText;
    Event<LogLevel, const std::string&> lines;
    // Gates the listeners only; the console has its own level below, and the file takes every
    // line.
    LogLevel minLevel = LogLevel::Info;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    bool verbose = false;

    LogState() {
        console = std::make_shared<spdlog::logger>("wreckyard", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("%^%l%$ %v");
        // spdlog loggers start at info, which would drop the debug lines Detail sends; the level
        // checks are made in Write and Detail instead.
        console->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

// name.log → name.1.log → name.2.log …; the oldest kept one is removed.
void MoveEarlierRunsAside(const fs::path& file) {
    // Errors land here and are not looked at: a failed move does not stop the new log from
    // opening.
    std::error_code ec;
    auto numbered = [&file](int i) {
        return file.parent_path() / (file.stem().string() + "." + std::to_string(i) + file.extension().string());
    };
    fs::remove(numbered(LogFile::KEPT_RUNS - 1), ec);
    // Goes from the highest number down so that no rename lands on a file still to be moved. With
    // KEPT_RUNS 5, .4 is removed, then .3 becomes .4, .2 becomes .3, .1 becomes .2, and last the
    // plain name becomes .1.
    for (int i = LogFile::KEPT_RUNS - 2; i >= 1; --i)
        if (fs::exists(numbered(i), ec)) fs::rename(numbered(i), numbered(i + 1), ec);
    if (fs::exists(file, ec)) fs::rename(file, numbered(1), ec);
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
    // With limit 64, a text of 100 bytes gives its first 64 and then "... (100 bytes)".
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Log::Format(std::string_view who, std::string_view message) {
    std::string line;
    // The 3 counts the two brackets and the space, so the line is allocated once.
    line.reserve(who.size() + message.size() + 3);
    line += '[';
    line += who;
    line += "] ";
    line += message;
    return line;
}

void Log::Write(LogLevel level, std::string_view who, std::string_view message) {
    LogState& s = State();
    const bool toConsole = s.consoleEnabled && level >= s.consoleLevel;
    const bool toListeners = level >= s.minLevel;
    // Nobody takes the line, so the cost of formatting it is saved.
    if (!toConsole && !toListeners && !s.file) return;
    std::string line = Format(who, message);
    if (toConsole) s.console->log(ToSpd(level), line);
    if (s.file) s.file->log(ToSpd(level), line);
    // Listeners come last, when the line is already in the console and the file.
    if (toListeners) s.lines.Invoke(level, line);
}

void Log::Info(std::string_view who, std::string_view message) { Write(LogLevel::Info, who, message); }
void Log::Warning(std::string_view who, std::string_view message) { Write(LogLevel::Warning, who, message); }
void Log::Error(std::string_view who, std::string_view message) { Write(LogLevel::Error, who, message); }

Event<LogLevel, const std::string&>& Log::Lines() { return State().lines; }
void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

void LogFile::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void LogFile::SetVerbose(bool verbose) { State().verbose = verbose; }

void LogFile::Detail(std::string_view who, std::string_view message) {
    LogState& s = State();
    const bool toConsole = s.consoleEnabled && s.verbose;
    if (!toConsole && !s.file) return;
    const std::string line = Log::Format(who, message);
    if (toConsole) s.console->debug(line);
    if (s.file) s.file->debug(line);
}

bool LogFile::Open(const fs::path& file, std::string* error) {
    // Closed first, so the current file is released before it is renamed, and Path() is empty if
    // opening fails.
    Close();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    MoveEarlierRunsAside(file);
    try {
        // Throws spdlog_ex when the file cannot be opened, before any state is set.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), /*truncate*/ true);
        LogState& s = State();
        s.file = std::make_shared<spdlog::logger>("wreckyard-file", sink);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        s.file->set_level(spdlog::level::trace);
        s.file->flush_on(spdlog::level::trace);  // a crash loses no line
        s.filePath = file;
        s.filePathText = file.string();
    } catch (const spdlog::spdlog_ex& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

void LogFile::Close() {
    LogState& s = State();
    if (s.file) s.file->flush();
    s.file.reset();
    s.filePath.clear();
    s.filePathText.clear();
}

const fs::path& LogFile::Path() { return State().filePath; }
// Reads text stored by Open, so a crash handler needs no path conversion.
const char* LogFile::PathForCrash() { return State().filePathText.c_str(); }

}  // namespace Engine
