/*
 * Logs the address and reports false, so listeners hear it was not opened.
 */
#include "engine/device/LoggedLinks.h"

#include "engine/log/Log.h"

namespace Engine {

bool LoggedLinks::OpenChecked(const std::string& url) {
    Log::Info("Links", "Would open " + url);
    return false;
}

}  // namespace Engine
