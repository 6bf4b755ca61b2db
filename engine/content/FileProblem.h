#pragma once
// Why a file the player named cannot be read or written, in a few words:
// "no such file", "a folder, not a file", "permission denied" ... so that an
// error names its cause and not only the file.
#include <filesystem>
#include <string>

namespace Engine {

/// Why `file` cannot be opened for reading (call after the open failed).
std::string WhyUnreadable(const std::filesystem::path& file);
/// Why `file` cannot be opened for writing (call after the open failed).
std::string WhyUnwritable(const std::filesystem::path& file);

}  // namespace Engine
