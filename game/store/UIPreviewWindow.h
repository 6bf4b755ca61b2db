#pragma once
// A window of a screen through which the preview stand is seen: while its
// entity is shown it claims the stand for its rectangle every frame. A window
// that shows the selected car (`_showCurrentSkin`, the menu's) puts the
// catalogue's current skin on the stand when it comes up and whenever the
// selection changes.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Label;
class RectTransform;
class UiSystem;
}  // namespace Engine
namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

class PreviewStand;
class SkinPreview;

class UIPreviewWindow : public Engine::Component {
    WY_COMPONENT(UIPreviewWindow)

public:
    void ShowCurrentSkin();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _showCurrentSkin = false;
    Engine::Ref<Engine::Label> _nameLabel;  // the current skin's name (optional)
    Engine::Ref<Engine::RectTransform> _rect;
    Engine::Ref<PreviewStand> _stand;
    Engine::Ref<SkinPreview> _preview;
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _skins;
    Engine::UiSystem* _ui = nullptr;
    Engine::Subscription _changedSub;
};

}  // namespace Game
