/*
 * Formats located faults as "file: path: message", one to a line when joined. A fault about a
 * whole file has an empty path, which prints as "/".
 */
#include "engine/content/ContentError.h"

#include "engine/log/Log.h"

namespace Engine {

std::string ContentError::ToString() const {
    return file + ": " + (path.empty() ? std::string("/") : path) + ": " + message;
}

void ContentErrors::LogAll(std::string_view who) const {
    for (const ContentError& e : items) Log::Error(who, e.ToString());
}

std::string ContentErrors::ToString() const {
    std::string s;
    for (const ContentError& e : items) {
        if (!s.empty()) s += '\n';
        s += e.ToString();
    }
    return s;
}

}  // namespace Engine
