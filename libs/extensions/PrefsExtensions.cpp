/*
 * Keeps flags as ints in the prefs store. A std::exception thrown during a write becomes false
 * here, while one thrown during a read reaches the caller.
 */
#include "libs/extensions/PrefsExtensions.h"

#include "engine/prefs/PrefsStore.h"

#include <exception>

namespace Velmor::Extensions {

bool PrefsExtensions::SetBool(Engine::PrefsStore& prefs, std::string_view name, bool value) {
    try {
        return prefs.SetInt(name, value ? 1 : 0);
    } catch (const std::exception&) {
        return false;
    }
}

bool PrefsExtensions::GetBool(const Engine::PrefsStore& prefs, std::string_view name, bool defaultValue) {
    return prefs.GetInt(name, defaultValue ? 1 : 0) != 0;
}

}  // namespace Velmor::Extensions
