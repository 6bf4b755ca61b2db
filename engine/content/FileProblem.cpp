/*
 * Explains in a short phrase why a file cannot be read or written, testing the plain cases first
 * and then opening the file to get the system's reason.
 */
#include "engine/content/FileProblem.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Engine {
namespace {

// Lowers the first letter only, so the text fits inside a sentence.
std::string Lowered(const char* text) {
    std::string s = text;
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

// The system's own word on opening the file (the stream's open sets errno).
std::string Cause(const fs::path& file, std::ios::openmode mode) {
    // Cleared so an older failure is not reported as this one.
    errno = 0;
    std::fstream probe(file, mode);
    if (probe) return "cannot be opened";
    return errno ? Lowered(std::strerror(errno)) : "cannot be opened";
}

}  // namespace

std::string WhyUnreadable(const fs::path& file) {
    std::error_code ec;
    if (file.empty()) return "no file named";
    if (!fs::exists(file, ec)) return "no such file";
    if (fs::is_directory(file, ec)) return "a folder, not a file";
    return Cause(file, std::ios::in);
}

std::string WhyUnwritable(const fs::path& file) {
    std::error_code ec;
    if (file.empty()) return "no file named";
    if (fs::is_directory(file, ec)) return "a folder, not a file";
    // A bare file name has no parent path and means the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "no such folder " + folder.string();
    // Append mode keeps existing contents, but creates the file when absent.
    return Cause(file, std::ios::out | std::ios::app);
}

}  // namespace Engine
