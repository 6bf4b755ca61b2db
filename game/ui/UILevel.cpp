#include "game/ui/UILevel.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelSystem.h"

namespace Game {

void UILevel::Visit(Engine::SettingsVisitor& v) { v.Field("_prefix", _prefix); }

void UILevel::Inject(Engine::Container& c) { _levelSystem = c.Resolve<LevelSystem>(); }

void UILevel::Awake() {
    _text = GetComponent<Engine::Label>();
    if (!_text) LogWarning("'" + GetEntity().Name() + "' has no Label: the level is not shown");
    // Listening from the moment the label is live: the HUD wakes with the scene
    // but first starts when a match shows it, after the start has already
    // advanced the saved number past the level being played.
    if (LevelSystem* levels = _levelSystem.Get())
        _loadedSub = levels->LevelLoaded.Subscribe([this](Level&) {
            _announced = true;
            Refresh();
        });
}

void UILevel::Start() {
    if (!_announced) Refresh();
}

void UILevel::OnDestroy() { _loadedSub.Reset(); }

std::string UILevel::Text() const { return _prefix + (_levelSystem ? _levelSystem->LevelNumPretty() : std::string("1")); }

void UILevel::Refresh() {
    if (Engine::Label* label = _text.Get()) label->SetText(Text());
}

}  // namespace Game
