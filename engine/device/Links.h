#pragma once
// Opens web addresses with the system (the store page, the privacy policy).
// Only well-formed https:// addresses are opened, and the game's own pages
// (files it ships, opened as file:// addresses it builds itself); anything
// else is refused with a logged error. Nothing ever goes through a shell.
//
//   links.Open("https://example.org/privacy");   // true: handed to the system
//   links.Open("file:///etc/passwd");            // false: refused, logged
#include "engine/events/Event.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Links {
public:
    virtual ~Links() = default;

    /// Why `url` may not be opened ("" when it may): https:// with a host, no
    /// spaces or control characters.
    static std::string Refusal(std::string_view url);
    static bool IsAllowed(std::string_view url) { return Refusal(url).empty(); }

    /// Opens an allowed address; false (and an error line) for a refused one or
    /// when the system could not open it.
    bool Open(const std::string& url);
    /// Opens a page the game ships (an existing .html file, by its absolute path)
    /// as a file:// address; false (and an error line) for anything else.
    bool OpenPage(const std::filesystem::path& file);
    /// The file:// address of an absolute path, with every byte outside the
    /// unreserved ones percent-encoded.
    static std::string FileUrl(const std::filesystem::path& file);

    /// Every allowed address asked for, and whether the system opened it.
    Event<const std::string&, bool>& Requested() { return _requested; }

protected:
    /// Hands a checked address to the system; false when it failed.
    virtual bool OpenChecked(const std::string& url) = 0;

private:
    Event<const std::string&, bool> _requested;
};

}  // namespace Engine
