#pragma once
// The catalogue of skins of one kind. At creation it loads every skin asset
// of a content folder (as run-time copies), restores their owned flags from
// the prefs store and selects the stored skin (the default one on a fresh
// install, the first loaded one when the stored id is gone). The game binds
// its car catalogue in the container under "Garage".
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "libs/skinsystem/Filter.h"
#include "libs/skinsystem/Skin.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class PrefsStore;
}

namespace Velmor::SkinSystem {

using SkinList = std::vector<std::shared_ptr<Skin>>;

class SkinSystem : public Engine::Component {
    WY_COMPONENT(SkinSystem)

public:
    SkinSystem();
    ~SkinSystem() override;

    /// The selection changed.
    Engine::Event<Skin&> CurrentSkinChanged;
    /// SelectSkin was called (also for the skin already current).
    Engine::Event<Skin&> SkinSelected;
    /// A skin's owned flag was written (gained or taken back).
    Engine::Event<const Skin&> AvailabilityStored;

    Skin* Current() const { return _currentSkin.get(); }
    std::shared_ptr<Skin> CurrentShared() const { return _currentSkin; }
    /// Selecting another skin stores its id and raises CurrentSkinChanged;
    /// the current one (or none) changes nothing.
    void SetCurrent(const std::shared_ptr<Skin>& skin);
    void SelectSkin(const std::shared_ptr<Skin>& skin);

    /// The whole catalogue, in load order.
    const SkinList& GetSkins() const { return _skins; }
    SkinList GetSkins(const Filter& filter) const;
    static SkinList FilterByAvailability(Availability availability, const SkinList& skins);
    static SkinList FilterByGroup(const std::vector<std::string>& groups, const SkinList& skins);
    /// True while some skin is still locked.
    bool IsNewContentAvailable() const;
    std::shared_ptr<Skin> FindById(const std::string& id) const;

    /// Loads the catalogue from the content folder (called at creation).
    void Load();
    /// Builds the catalogue from assets in this order (copies them), then
    /// restores the state and the selection: the second half of Load.
    void Load(const SkinList& assets);

    const std::string& ResourcesPath() const { return _skinsResourcesPath; }
    void SetResourcesPath(std::string path) { _skinsResourcesPath = std::move(path); }
    /// Content path of the default skin's asset, or its id.
    void SetSkinByDefault(std::string pathOrId) { _skinByDefault = std::move(pathOrId); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    SkinList LoadFolder();
    std::string DefaultId(const SkinList& assets) const;

    std::string _skinsResourcesPath = "Skins";      // content folder of the assets
    std::string _currentPrefsSkin = "current_skin";  // prefs key of the selected id
    std::string _skinByDefault;                      // asset path (or id) selected on a fresh install
    std::shared_ptr<Skin> _currentSkin;
    std::map<std::string, std::shared_ptr<Skin>> _currentSkins;  // by id
    SkinList _skins;                                             // load order
    Engine::PrefsStore* _prefs = nullptr;
    std::unique_ptr<Engine::PrefsStore> _ownPrefs;  // when no store is bound
    bool _loaded = false;
};

}  // namespace Velmor::SkinSystem
