/*
 * Builds a catalogue of run-time skin copies, restores their owned flags from the prefs store and
 * keeps one of them selected. Awake leads to Load, which reads the content folder into a list and
 * hands it to the second Load; that one fills _skins (load order) and _currentSkins (lookup by id)
 * with the same shared copies, then picks the selection. A change of selection goes through
 * SetCurrent, which ties together the stored id, _currentSkin and the event. The store has to be
 * set before loading, as otherwise an in-memory one takes its place.
 */
#include "libs/skinsystem/SkinSystem.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <filesystem>

namespace Velmor::SkinSystem {

SkinSystem::SkinSystem() = default;
SkinSystem::~SkinSystem() = default;

void SkinSystem::Visit(Engine::SettingsVisitor& v) {
    v.Field("_skinsResourcesPath", _skinsResourcesPath);
    v.Field("_currentPrefsSkin", _currentPrefsSkin);
    v.Field("_skinByDefault", _skinByDefault);
}

void SkinSystem::Inject(Engine::Container& c) {
    _prefs = c.Resolve<Engine::PrefsStore>();
}

// A catalogue already built through Load(assets) is kept: the folder is read only when nothing has
// been loaded yet.
void SkinSystem::Awake() {
    if (!_loaded) Load();
}

void SkinSystem::Load() { Load(LoadFolder()); }

SkinList SkinSystem::LoadFolder() {
    SkinList assets;
    Engine::ContentLibrary* content = GetScene().Content();
    if (!content) {
        LogError("No content library: cannot load skins from '" + _skinsResourcesPath + "'");
        return assets;
    }
    // Resource folders are matched as written, then in lower case (content
    // folders are lower case on disk: "Skins" is content/skins).
    std::string folder = _skinsResourcesPath;
    // The error_code overloads report a missing folder as false instead of throwing, so the
    // lower-case attempt and the log line below get their turn.
    std::error_code ec;
    if (!std::filesystem::is_directory(content->Resolve(folder), ec)) {
        std::string lower = folder;
        // The lambda takes unsigned char because tolower is undefined for negative values, which a
        // plain char can hold for bytes above 127.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        folder = lower;
    }
    std::filesystem::path dir = content->Resolve(folder);
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        LogError("Skins folder '" + _skinsResourcesPath + "' not found in the content");
        return assets;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(folder + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());  // the same order on every machine

    // Faults are gathered over the whole folder and logged together, so one bad file costs only
    // its own skin and the remaining ones still load.
    Engine::ContentErrors errors;
    for (const std::string& file : files) {
        auto asset = content->LoadAsset(file, errors);
        if (!asset) continue;
        auto skin = std::dynamic_pointer_cast<Skin>(asset);
        if (!skin) {
            errors.Add(file, "/asset", "expected a skin asset, found " + std::string(asset->TypeName()));
            continue;
        }
        assets.push_back(skin);
    }
    errors.LogAll(TypeName());
    return assets;
}

// Accepts either an asset path or an id and gives back the id. The empty result matches no
// catalogue entry, since Load leaves out skins without an id, so callers can look it up without a
// special case.
std::string SkinSystem::DefaultId(const SkinList& assets) const {
    if (_skinByDefault.empty()) return "";
    for (const auto& a : assets)
        if (a->AssetPath() == _skinByDefault || a->Id() == _skinByDefault) return a->Id();
    LogWarning("Default skin '" + _skinByDefault + "' is not in the catalogue '" + _skinsResourcesPath + "'");
    return "";
}

// Can be called again: the old catalogue and selection are dropped first. Because _currentSkin is
// reset, the SetCurrent at the end raises CurrentSkinChanged even when the same id is chosen as
// before.
void SkinSystem::Load(const SkinList& assets) {
    _loaded = true;
    _skins.clear();
    _currentSkins.clear();
    _currentSkin.reset();
    if (!_prefs) {
        LogError("No PrefsStore bound: skins are owned and selected for this run only");
        _ownPrefs = Engine::PrefsStore::OpenInMemory();
        _prefs = _ownPrefs.get();
    }
    for (const auto& asset : assets) {
        if (!asset) continue;
        if (asset->Id().empty()) {
            LogError("Skin '" + asset->AssetPath() + "' has no _id; left out of the catalogue");
            continue;
        }
        // The first asset with an id wins, so the order of the list decides which duplicate stays.
        // Both skins would otherwise share one prefs record, as its key is made from the id.
        if (_currentSkins.count(asset->Id())) {
            LogError("Two skins have the id '" + asset->Id() + "' ('" + _currentSkins[asset->Id()]->AssetPath() +
                     "' and '" + asset->AssetPath() + "'); the second is left out");
            continue;
        }
        std::shared_ptr<Skin> copy = asset->Clone();
        // The store has to be set before LoadInfo, which reads the owned flag from it.
        copy->SetPrefs(_prefs);
        copy->SetAvailabilityStored([this](const Skin& skin) { AvailabilityStored.Invoke(skin); });
        copy->LoadInfo();
        _skins.push_back(copy);
        _currentSkins[copy->Id()] = copy;
    }
    if (_skins.empty()) {
        LogError("No skins in '" + _skinsResourcesPath + "': nothing can be selected");
        return;
    }
    const std::string defaultId = DefaultId(assets);
    // Tells a fresh install from a stored choice, which GetString alone cannot do because it
    // returns the default id in the first case.
    const bool stored = _prefs->HasKey(_currentPrefsSkin);
    const std::string id = _prefs->GetString(_currentPrefsSkin, defaultId);
    auto found = _currentSkins.find(id);
    // With nothing stored, the default is taken even while locked. A stored id must also be owned:
    // if "b" is stored but locked, the code goes on to the fallback.
    if (found != _currentSkins.end() && (found->second->IsAvailable() || !stored)) {
        SetCurrent(found->second);
        return;
    }
    // Bad stored data never hands the player a skin they do not own: the
    // default when it is owned, else the first owned one.
    std::shared_ptr<Skin> fallback;
    if (auto d = _currentSkins.find(defaultId); d != _currentSkins.end() && d->second->IsAvailable()) fallback = d->second;
    for (size_t i = 0; !fallback && i < _skins.size(); ++i)
        if (_skins[i]->IsAvailable()) fallback = _skins[i];
    if (!fallback) fallback = _skins.front();  // nothing is owned: there is no better choice
    if (stored)
        LogWarning("Stored skin '" + id + "' under '" + _currentPrefsSkin + "' is " +
                   (found == _currentSkins.end() ? "not in the catalogue" : "not owned") + "; selected '" +
                   fallback->Id() + "'");
    // This also writes the fallback's id over the unusable stored one, so the next start finds a
    // valid entry.
    SetCurrent(fallback);
}

// The id is stored and _currentSkin updated before the event, so listeners already see the new
// skin as current. A failed write is logged but does not stop the change, which then holds for
// this run.
void SkinSystem::SetCurrent(const std::shared_ptr<Skin>& skin) {
    if (!skin || skin == _currentSkin) return;
    if (_prefs && !_prefs->SetString(_currentPrefsSkin, skin->Id()))
        LogError("Could not save the selected skin '" + skin->Id() + "'");
    _currentSkin = skin;
    CurrentSkinChanged.Invoke(*skin);
}

// SetCurrent comes first, so SkinSelected listeners find the selection already made. Choosing the
// current skin again raises SkinSelected alone.
void SkinSystem::SelectSkin(const std::shared_ptr<Skin>& skin) {
    if (!skin) return;
    SetCurrent(skin);
    SkinSelected.Invoke(*skin);
}

SkinList SkinSystem::GetSkins(const Filter& filter) const {
    return FilterByGroup(filter.Groups, FilterByAvailability(filter.Availability, _skins));
}

SkinList SkinSystem::FilterByAvailability(Availability availability, const SkinList& skins) {
    if (availability == Availability::NoMatter) return skins;
    SkinList out;
    const bool wanted = availability == Availability::Available;
    for (const auto& s : skins)
        if (s->IsAvailable() == wanted) out.push_back(s);
    return out;
}

// One shared group is enough: for groups {"a", "b"} a skin in "b" passes, and one in both is still
// listed once. No groups means no restriction, not an empty result.
SkinList SkinSystem::FilterByGroup(const std::vector<std::string>& groups, const SkinList& skins) {
    if (groups.empty()) return skins;
    SkinList out;
    for (const auto& s : skins) {
        const auto& own = s->Groups();
        bool any = std::any_of(groups.begin(), groups.end(),
                               [&](const std::string& g) { return std::find(own.begin(), own.end(), g) != own.end(); });
        if (any) out.push_back(s);
    }
    return out;
}

// An empty catalogue gives false, as any_of finds nothing locked in it.
bool SkinSystem::IsNewContentAvailable() const {
    return std::any_of(_skins.begin(), _skins.end(), [](const auto& s) { return !s->IsAvailable(); });
}

std::shared_ptr<Skin> SkinSystem::FindById(const std::string& id) const {
    auto it = _currentSkins.find(id);
    return it == _currentSkins.end() ? nullptr : it->second;
}

}  // namespace Velmor::SkinSystem
