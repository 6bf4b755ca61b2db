/*
 * Open vets a web address with Refusal, while OpenPage vets a file on disk and builds its address
 * with FileUrl. Both then pass the result to the subclass's OpenChecked. Requested listeners hear
 * the outcome afterwards, success or failure, but a refused address never reaches them.
 */
#include "engine/device/Links.h"

#include "engine/log/Log.h"

#include <cstdio>

namespace Engine {

std::string Links::Refusal(std::string_view url) {
    constexpr std::string_view SCHEME = "https://";
    if (!url.starts_with(SCHEME)) return "only https:// addresses are opened";
    // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
    const std::string_view rest = url.substr(SCHEME.size());
    // With no delimiter this is npos and the host is the whole rest; "example.org/privacy" gives
    // "example.org".
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.find('@') != std::string_view::npos) return "the address has no plain host";
    return "";
}

bool Links::Open(const std::string& url) {
    if (std::string why = Refusal(url); !why.empty()) {
        Log::Error("Links", "Refused to open '" + url + "': " + why);
        return false;
    }
    const bool opened = OpenChecked(url);
    _requested.Invoke(url, opened);
    return opened;
}

std::string Links::FileUrl(const std::filesystem::path& file) {
    std::string url = "file://";
    for (unsigned char c : file.generic_string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // Percent sign, two digits and the terminator: a space becomes "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            url += hex;
        }
    }
    return url;
}

bool Links::OpenPage(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload makes a failed file lookup a refusal rather than an exception.
    const bool page = file.is_absolute() && file.extension() == ".html" && std::filesystem::is_regular_file(file, ec);
    if (!page) {
        Log::Error("Links", "Refused to open '" + file.string() + "': only the game's own .html pages are opened");
        return false;
    }
    const std::string url = FileUrl(file);
    const bool opened = OpenChecked(url);
    _requested.Invoke(url, opened);
    return opened;
}

}  // namespace Engine
