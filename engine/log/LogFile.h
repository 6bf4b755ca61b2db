#pragma once
// Where the log goes besides the listeners: the console (stderr) from its
// level up, and, once opened, the run's log file with every line, each
// flushed as it is written. The files of the last few runs are kept beside
// it (name.1.log the run before), older ones removed. Detail lines (periodic
// figures) go to the file only, and to the console too when it is verbose.
#include "engine/log/Log.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class LogFile {
public:
    static constexpr int KEPT_RUNS = 5;  // this run's file and the four before it

    /// The console prints lines from this level up (default Info; a quiet run: Error).
    static void SetConsoleLevel(LogLevel level);
    /// Detail lines on the console too.
    static void SetVerbose(bool verbose);
    /// "[who] message" into the file (and on a verbose console); no listener hears it.
    static void Detail(std::string_view who, std::string_view message);

    /// Opens `file` for this run after moving the earlier runs' files aside; false,
    /// with `error` saying why, when the folder or the file cannot be made.
    static bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    static void Close();
    /// The open file; empty when there is none.
    static const std::filesystem::path& Path();
    /// The same path as a C string valid until the file changes (for a crash handler).
    static const char* PathForCrash();
};

}  // namespace Engine
