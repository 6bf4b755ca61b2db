// An in-memory prefs store used only while the engine's own store is not in
// the build yet; the CMakeLists picks the real one as soon as it exists.
#include "engine/prefs/PrefsStore.h"

#include <map>
#include <variant>

namespace Engine {

// The variant remembers which type was stored. The transparent comparator lets the getters search
// with a string_view without building a string.
struct PrefsStore::Impl {
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
};

// The path is ignored, so nothing is read from disk and each opened store begins empty.
std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path&) { return OpenInMemory(); }
std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> s(new PrefsStore());
    s->_impl = std::make_unique<Impl>();
    return s;
}
// Defined here, where Impl is complete, so the Impl it owns can be deleted.
PrefsStore::~PrefsStore() = default;

// Values are not converted between types: a key set with SetInt and read with GetFloat gives the
// caller's default, just as a missing key does.
template <class T, class Map>
static T Get(const Map& values, std::string_view key, T def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

int PrefsStore::GetInt(std::string_view key, int d) const { return Get<int>(_impl->values, key, d); }
float PrefsStore::GetFloat(std::string_view key, float d) const { return Get<float>(_impl->values, key, d); }
std::string PrefsStore::GetString(std::string_view key, std::string_view d) const {
    return Get<std::string>(_impl->values, key, std::string(d));
}
bool PrefsStore::SetInt(std::string_view key, int v) {
    // Simulated write failure: the setter reports false and the old value stays. Deleting and Save
    // don't look at this flag.
    if (_failWrites) return false;
    _impl->values[std::string(key)] = v;
    return true;
}
bool PrefsStore::SetFloat(std::string_view key, float v) {
    if (_failWrites) return false;
    _impl->values[std::string(key)] = v;
    return true;
}
bool PrefsStore::SetString(std::string_view key, std::string_view v) {
    if (_failWrites) return false;
    _impl->values[std::string(key)] = std::string(v);
    return true;
}
bool PrefsStore::HasKey(std::string_view key) const { return _impl->values.count(std::string(key)) > 0; }
bool PrefsStore::DeleteKey(std::string_view key) { return _impl->values.erase(std::string(key)) > 0; }
bool PrefsStore::DeleteAll() {
    _impl->values.clear();
    return true;
}
bool PrefsStore::Save() { return true; }

}  // namespace Engine
