#pragma once
// What runs: the game's version and the commit the build was configured from
// (`git describe --always --dirty`, "unknown" outside git). The source is
// generated at configure time (cmake/BuildInfo.cmake).
#include <string>

namespace Game::BuildInfo {

const char* Version();
const char* Commit();
/// "0.9.0 (8e2065f)": what --version, the loading screen and the settings show.
inline std::string VersionLine() { return std::string(Version()) + " (" + Commit() + ")"; }

}  // namespace Game::BuildInfo
