#pragma once
// Booleans in the persistent store, kept as the ints 1 and 0.
#include <string_view>

namespace Engine {
class PrefsStore;
}

namespace Velmor::Extensions {

class PrefsExtensions {
public:
    /// Stores 1 or 0 under name; false when the store could not write it.
    static bool SetBool(Engine::PrefsStore& prefs, std::string_view name, bool value);
    /// True for any non-zero int under name; defaultValue when the key is missing.
    static bool GetBool(const Engine::PrefsStore& prefs, std::string_view name, bool defaultValue);
};

}  // namespace Velmor::Extensions
