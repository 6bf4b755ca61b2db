/*
 * Keeps a sorted copy of the garage's skins and two notions of choice: the skin on show, held as
 * an index, and the current skin, held as a pointer. The arrows move the index and go through
 * SelectSkinById, which passes the skin on to the skin system only if it is available. Selections
 * reported by the skin system come back through SkinSelected and realign both. All display changes
 * go through RefreshPreview, which ends by raising SkinChanged.
 */
#include "game/store/UISkinSelector.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/ui/Label.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/SkinLabel.h"

#include <algorithm>

namespace Game {

using Velmor::SkinSystem::Skin;

void UISkinSelector::Visit(Engine::SettingsVisitor& v) {
    v.Field("_lockerObject", _lockerObject);
    v.Field("_nameLabel", _nameLabel);
}

void UISkinSelector::Inject(Engine::Container& c) {
    _skinSystem = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _skinPreview = c.Resolve<SkinPreview>();
    _rewardReceiverHandler = c.Resolve<RewardReceiverHandler>();
}

void UISkinSelector::Start() {
    _started = true;
    Velmor::SkinSystem::SkinSystem* skins = _skinSystem.Get();
    if (!skins) return LogError("No \"Garage\" skin system: the selector shows nothing");
    _skins = skins->GetSkins();
    // Skins with equal sort numbers keep the catalogue's order.
    std::stable_sort(_skins.begin(), _skins.end(), [](const auto& a, const auto& b) { return a->NumId() < b->NumId(); });
    TakeCurrent();
    _selectedSub = skins->SkinSelected.Subscribe([this](Skin& skin) {
        _currentSkin = _skinSystem ? _skinSystem->FindById(skin.Id()) : nullptr;
        // A skin that is not in the list gives -1, which is raised to 0 so that the index stays
        // usable.
        _currentSkinId = _selectedSkinId = std::max(IndexOf(&skin), 0);
        RefreshPreview(skin);
    });
    // An unlocked reward changes nothing on show: the selection stays.
    if (RewardReceiverHandler* rewards = _rewardReceiverHandler.Get()) _unlockedSub = rewards->SkinUnlocked.Subscribe([] {});
}

void UISkinSelector::OnEnable() {
    // Before Start the list is empty and nothing is subscribed; Start makes the first call itself.
    if (_started) TakeCurrent();
}

void UISkinSelector::OnDestroy() {
    _selectedSub.Reset();
    _unlockedSub.Reset();
}

void UISkinSelector::TakeCurrent() {
    if (!_skinSystem || _skins.empty()) return;
    _currentSkin = _skinSystem->CurrentShared();
    // Drops a locked skin that was only being looked at. With no current skin the first one is
    // shown, while CurrentSkin stays null.
    _currentSkinId = _selectedSkinId = std::max(IndexOf(_currentSkin.get()), 0);
    RefreshPreview(*_skins[static_cast<size_t>(_selectedSkinId)]);
}

int UISkinSelector::IndexOf(const Skin* skin) const {
    if (!skin) return -1;
    for (size_t i = 0; i < _skins.size(); ++i)
        if (_skins[i]->Id() == skin->Id()) return static_cast<int>(i);
    return -1;
}

Skin* UISkinSelector::ShownSkin() const {
    if (_selectedSkinId < 0 || _selectedSkinId >= static_cast<int>(_skins.size())) return nullptr;
    return _skins[static_cast<size_t>(_selectedSkinId)].get();
}

void UISkinSelector::RefreshPreview(Skin& skin) {
    const bool locked = !skin.IsAvailable();
    if (const auto* car = dynamic_cast<const CarSkin*>(&skin); car && _skinPreview) _skinPreview->ChangeSkin(*car);
    if (Engine::Entity* locker = _lockerObject.Get()) locker->SetActive(locked);
    if (Engine::Label* name = _nameLabel.Get()) name->SetText(SkinLabel(skin));
    SkinChanged.Invoke(skin);
}

void UISkinSelector::SwitchSkinLeft() {
    if (_skins.empty()) return;
    const int n = static_cast<int>(_skins.size());
    // Adding n keeps the left operand of % from going negative: with 5 skins, index 0 gives (0 - 1
    // + 5) % 5 = 4.
    _selectedSkinId = (_selectedSkinId - 1 + n) % n;
    SelectSkinById(_selectedSkinId);
}

void UISkinSelector::SwitchSkinRight() {
    if (_skins.empty()) return;
    _selectedSkinId = (_selectedSkinId + 1) % static_cast<int>(_skins.size());
    SelectSkinById(_selectedSkinId);
}

// Takes a position in _skins, not a skin's Id or NumId; a position out of range is ignored.
void UISkinSelector::SelectSkinById(int id) {
    if (id < 0 || id >= static_cast<int>(_skins.size())) return;
    _selectedSkinId = id;
    const std::shared_ptr<Skin>& skin = _skins[static_cast<size_t>(id)];
    RefreshPreview(*skin);
    // A locked skin stays on show, but _currentSkin and the skin system keep the last available
    // one.
    if (!skin->IsAvailable()) return;
    _currentSkin = skin;
    if (Velmor::SkinSystem::SkinSystem* skins = _skinSystem.Get()) skins->SelectSkin(skin);
}

// Puts available skins first and sorts each group by number: 1 (locked), 2, 3 (locked), 4 becomes
// 2, 4, 1, 3. Positions change, so both indexes are looked up again from the current skin.
void UISkinSelector::RearrangeSkinsArray() {
    std::stable_sort(_skins.begin(), _skins.end(), [](const auto& a, const auto& b) {
        if (a->IsAvailable() != b->IsAvailable()) return a->IsAvailable();
        return a->NumId() < b->NumId();
    });
    _currentSkinId = _selectedSkinId = std::max(IndexOf(_currentSkin.get()), 0);
}

}  // namespace Game
