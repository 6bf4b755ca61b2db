#pragma once
// The garage's selector: steps through every skin by sort number with the
// left and right arrows, wrapping around at either end. Each step shows the
// skin on the stand (black, with `_lockerObject` over it, while locked) and
// selects it when it is owned. Whenever the garage is shown again it starts
// from the selected skin.
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "libs/skinsystem/SkinSystem.h"

#include <memory>
#include <vector>

namespace Engine {
class Label;
}

namespace Game {

class RewardReceiverHandler;
class SkinPreview;

class UISkinSelector : public Engine::Component {
    WY_COMPONENT(UISkinSelector)

public:
    /// The shown skin changed (owned or not).
    Engine::Event<Velmor::SkinSystem::Skin&> SkinChanged;

    void SwitchSkinLeft();
    void SwitchSkinRight();
    void SelectSkinById(int id);
    void RearrangeSkinsArray();

    Velmor::SkinSystem::Skin* CurrentSkin() const { return _currentSkin.get(); }
    /// The skin on show (the current one, or a locked one looked at).
    Velmor::SkinSystem::Skin* ShownSkin() const;
    int SelectedIndex() const { return _selectedSkinId; }
    const Velmor::SkinSystem::SkinList& Skins() const { return _skins; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void TakeCurrent();
    void RefreshPreview(Velmor::SkinSystem::Skin& skin);
    int IndexOf(const Velmor::SkinSystem::Skin* skin) const;

    Engine::Ref<Engine::Entity> _lockerObject;
    Engine::Ref<Engine::Label> _nameLabel;  // the shown skin's name (optional)
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _skinSystem;
    Engine::Ref<SkinPreview> _skinPreview;
    Engine::Ref<RewardReceiverHandler> _rewardReceiverHandler;
    Velmor::SkinSystem::SkinList _skins;  // by NumId
    std::shared_ptr<Velmor::SkinSystem::Skin> _currentSkin;
    int _currentSkinId = 0, _selectedSkinId = 0;
    bool _started = false;
    Engine::Subscription _selectedSub, _unlockedSub;
};

}  // namespace Game
