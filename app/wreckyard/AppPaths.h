#pragma once
// Where the executable finds its content and keeps the player's data, and the
// one list of every type content may name.
#include <filesystem>
#include <string>

namespace Engine {
class ComponentRegistry;
class ContentLibrary;
}  // namespace Engine

namespace App {

/// The content folder: the given one, else ../share/wreckyard beside bin/ (installed), else content/ beside the build tree.
std::filesystem::path FindContentDir(const std::string& given);
/// The data folder (created): the given one, else $XDG_DATA_HOME/wreckyard or ~/.local/share/wreckyard.
/// Empty, with an error line, when it cannot be created.
std::filesystem::path PrepareDataDir(const std::string& given);
/// The data folder PrepareDataDir would use, without creating it.
std::filesystem::path DataDirFor(const std::string& given);
/// Every component and asset type of every subsystem.
void RegisterAllTypes(Engine::ComponentRegistry& registry);
/// Every content file kind other than templates and assets.
void RegisterContentKinds(Engine::ContentLibrary& library);

}  // namespace App
