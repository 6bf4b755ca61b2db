#pragma once
// One switch of the settings panel: an "on" look and an "off" look. Whenever
// it is enabled it asks the panel to bring every switch up to date.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game {

class UISettings;

class UISettingToggle : public Engine::Component {
    WY_COMPONENT(UISettingToggle)

public:
    void SetToggle(bool on);
    bool IsOnShown() const { return _shownOn; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Entity> _onToggle;
    Engine::Ref<Engine::Entity> _offToggle;
    Engine::Ref<UISettings> _settings;
    bool _shownOn = false;
};

}  // namespace Game
