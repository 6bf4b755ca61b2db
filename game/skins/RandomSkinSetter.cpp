/*
 * Picks one of several looks at random when the component awakes, shows it and keeps its mesh
 * renderer.
 */
#include "game/skins/RandomSkinSetter.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

void RandomSkinSetter::Visit(Engine::SettingsVisitor& v) {
    v.Field("_skins", _skins);
    v.Field("_current", _current);
    v.Field("_isLockCurrent", _isLockCurrent);
}

void RandomSkinSetter::Awake() {
    // A locked setter changes nothing: the looks stay as they were and no renderer is looked up.
    if (_isLockCurrent) return;
    std::vector<Engine::Entity*> looks;
    // Empty references are dropped first, so the draw cannot land on a missing look.
    for (auto& s : _skins)
        if (s) looks.push_back(s.Get());
    if (looks.empty()) {
        LogWarning("No looks to choose from on '" + GetEntity().Name() + "'");
        return;
    }
    // The current look is hidden separately because it need not be in _skins.
    if (_current) _current->SetActive(false);
    // Only the chosen look shows, whatever the template left active.
    for (Engine::Entity* look : looks) look->SetActive(false);
    Engine::Entity* chosen = looks[size_t(Engine::Random::Range(0, int(looks.size())))];
    chosen->SetActive(true);
    _renderer = chosen->GetComponentInChildren<Engine::MeshRenderer>(true);
}

}  // namespace Game
