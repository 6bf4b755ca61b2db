#pragma once
// One unlockable look of the catalogue: an identifier, a sort number, groups
// and whether the player owns it. The owned flag (and whatever a concrete
// kind of skin adds) persists in the prefs store as one string record under
// "Skin_" + id: "key#value|" for each entry, the kind's own entries first,
// then "IsAvailable#True|" or "IsAvailable#False|".
#include "engine/content/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class PrefsStore;
}

namespace Velmor::SkinSystem {

/// Ordered key/value pairs: the order is the order of the persisted record.
using SkinState = std::vector<std::pair<std::string, std::string>>;

class Skin : public Engine::Asset {
public:
    static constexpr std::string_view SKIN_PREFIX = "Skin_";
    static constexpr char VAL_SEPARATOR = '|';
    static constexpr char PAIR_SEPARATOR = '#';
    static constexpr std::string_view AVAILABLE_STR = "IsAvailable";

    const std::string& Id() const { return _id; }
    int NumId() const { return _numId; }
    bool IsAvailable() const { return _isAvailable; }
    bool IsIgnorePrefs() const { return _isIgnorePrefs; }
    const std::vector<std::string>& Groups() const { return _groups; }
    /// Id, "_", postfix ("jeep_car").
    std::string IdPretty() const { return _id + "_" + _skinIdPostfix; }
    /// Prefs key of the record.
    std::string PrefsKey() const { return std::string(SKIN_PREFIX) + _id; }

    /// Sets the owned flag and writes the record at once.
    void SetAvailable(bool isAvailable);

    /// Restores the owned flag and the kind's state from the record (unless
    /// the skin ignores the prefs).
    void LoadInfo();
    /// Writes the record, whether or not the skin ignores the prefs.
    void SaveInfo();

    static std::string SerializeInfo(const SkinState& state);
    /// Splits a record; pieces without exactly one '#' are skipped.
    static SkinState DeserializeInfo(std::string_view text);
    void SaveSerialized(const std::string& text);
    std::string LoadSerialized() const;

    /// The store records are read from and written to (the skin system sets it).
    void SetPrefs(Engine::PrefsStore* prefs) { _prefs = prefs; }
    /// Called after SetAvailable wrote the owned flag (the skin system announces it).
    void SetAvailabilityStored(std::function<void(const Skin&)> stored) { _availabilityStored = std::move(stored); }

    /// A run-time copy of this asset: the catalogue works on copies so that
    /// the shared asset stays as content describes it.
    virtual std::shared_ptr<Skin> Clone() const = 0;

    void Visit(Engine::SettingsVisitor& v) override;

protected:
    Skin() = default;
    Skin(const Skin&) = default;
    Skin& operator=(const Skin&) = default;

    /// The kind's own persisted entries.
    virtual SkinState GetCurrentState() const = 0;
    /// Receives every entry of the loaded record.
    virtual void SetCurrentState(const SkinState& state) = 0;

private:
    std::function<void(const Skin&)> _availabilityStored;
    int _numId = 0;                        // sort number
    std::string _skinIdPostfix = "car";    // suffix of IdPretty
    std::string _id;                       // catalogue and prefs key
    bool _isIgnorePrefs = false;           // keep the asset's own availability
    bool _isAvailable = false;             // owned by the player
    std::vector<std::string> _groups;      // names the filters match
    Engine::PrefsStore* _prefs = nullptr;  // not owned
};

/// The value of a key in a state, or nullptr.
const std::string* FindState(const SkinState& state, std::string_view key);

}  // namespace Velmor::SkinSystem
