/*
 * Keeps a skin's availability, together with the pairs from GetCurrentState, as one text record in
 * the prefs store. Saving gathers the pairs, joins them with SerializeInfo and writes them under
 * PrefsKey. LoadInfo parses the same record, updates _isAvailable and hands all the pairs to
 * SetCurrentState.
 */
#include "libs/skinsystem/Skin.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Velmor::SkinSystem {

namespace {

std::optional<bool> ParseBool(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because passing tolower a negative char is undefined
    // behaviour.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace

// The result points into `state`, so it is valid only while that entry lives; null when the key is
// absent.
const std::string* FindState(const SkinState& state, std::string_view key) {
    // The last entry wins, as when a record is read into a map.
    for (auto it = state.rbegin(); it != state.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

void Skin::Visit(Engine::SettingsVisitor& v) {
    v.Field("_numId", _numId);
    v.Field("_skinIdPostfix", _skinIdPostfix);
    v.Field("_id", _id);
    v.Field("_isIgnorePrefs", _isIgnorePrefs);
    v.Field("_isAvailable", _isAvailable, Engine::FIELD_DEBUG);
    v.Field("_groups", _groups);
}

void Skin::SetAvailable(bool isAvailable) {
    // Set before SaveInfo, which writes this field into the record, and before the callback, which
    // receives this skin.
    _isAvailable = isAvailable;
    SaveInfo();
    if (_availabilityStored) _availabilityStored(*this);
}

void Skin::LoadInfo() {
    if (_isIgnorePrefs) return;
    SkinState state = DeserializeInfo(LoadSerialized());
    if (const std::string* available = FindState(state, AVAILABLE_STR)) {
        if (auto value = ParseBool(*available)) {
            _isAvailable = *value;
        } else {
            // Only "True" and "False" are ever written: a damaged record keeps
            // what the asset says rather than guessing.
            Engine::Log::Warning(TypeName(), "Record '" + PrefsKey() + "' has " + std::string(AVAILABLE_STR) + " '" +
                                                 *available + "', expected True or False; keeping " +
                                                 (_isAvailable ? "True" : "False"));
        }
    }
    SetCurrentState(state);
}

void Skin::SaveInfo() {
    SkinState state = GetCurrentState();
    // Appended last so that FindState prefers it to an equal key from GetCurrentState.
    state.emplace_back(std::string(AVAILABLE_STR), _isAvailable ? "True" : "False");
    SaveSerialized(SerializeInfo(state));
}

std::string Skin::SerializeInfo(const SkinState& state) {
    std::string text;
    for (const auto& [key, value] : state) {
        text += key;
        text += PAIR_SEPARATOR;
        text += value;
        text += VAL_SEPARATOR;
    }
    return text;
}

SkinState Skin::DeserializeInfo(std::string_view text) {
    SkinState state;
    size_t start = 0;
    // The bound is inclusive: the empty piece after a closing separator holds no pair and is
    // skipped. For 5 characters without VAL_SEPARATOR, end is 5 and start becomes 6, which ends
    // the loop.
    while (start <= text.size()) {
        size_t end = text.find(VAL_SEPARATOR, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        size_t hash = piece.find(PAIR_SEPARATOR);
        // A piece needs exactly one PAIR_SEPARATOR, so a pair whose key or value contains another
        // is dropped on load.
        if (hash != std::string_view::npos && piece.find(PAIR_SEPARATOR, hash + 1) == std::string_view::npos)
            state.emplace_back(std::string(piece.substr(0, hash)), std::string(piece.substr(hash + 1)));
        start = end + 1;
    }
    return state;
}

void Skin::SaveSerialized(const std::string& text) {
    if (!_prefs) {
        Engine::Log::Warning(TypeName(), "No prefs store: record '" + PrefsKey() + "' is not saved");
        return;
    }
    if (!_prefs->SetString(PrefsKey(), text))
        Engine::Log::Error(TypeName(), "Could not save record '" + PrefsKey() + "'");
}

std::string Skin::LoadSerialized() const {
    // Empty text parses to no pairs, so LoadInfo then leaves _isAvailable as it was.
    return _prefs ? _prefs->GetString(PrefsKey(), "") : std::string();
}

}  // namespace Velmor::SkinSystem
