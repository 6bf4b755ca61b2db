#include "game/store/UIPagesSwitcher.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiSystem.h"
#include "game/store/UISkinStorePage.h"

#include <cmath>

namespace Game {

void UIPagesSwitcher::Visit(Engine::SettingsVisitor& v) { v.Field("_swipeThreshold", _swipeThreshold); }

void UIPagesSwitcher::Inject(Engine::Container& c) {
    _input = c.Resolve<Engine::Input>();
    _ui = c.Resolve<Engine::UiSystem>();
}

bool UIPagesSwitcher::IsOnStore(const Engine::Entity* hit) const {
    if (!hit) return true;  // through the store's window onto the stand
    for (const Engine::Entity* e = hit; e; e = e->Parent())
        if (e == &GetEntity()) return true;
    return false;
}

void UIPagesSwitcher::Awake() { _skinStorePage = GetEntity().GetComponentInParent<UISkinStorePage>(); }

void UIPagesSwitcher::Update() {
    if (!_input) return;
    if (_input->PointerDown()) {
        _swipeBlocked = false;
        // Only a press on the store's own screen swipes it, not one on a screen over it.
        _pressed = !_ui || IsOnStore(_ui->Raycast(_input->PointerPosition()));
        _startSwipe = _input->PointerPosition();
    }
    // A press that began while the store was away is none of ours.
    if (!_pressed || !(_input->PointerHeld() || _input->PointerUp())) {
        _pressed = false;
        return;
    }
    const float dx = _input->PointerPosition().x - _startSwipe.x;
    if (!_swipeBlocked && std::fabs(dx) >= _swipeThreshold) {
        _swipeBlocked = true;
        if (UISkinStorePage* store = _skinStorePage.Get()) dx < 0 ? store->SwitchNext() : store->SwitchPrev();
    }
    if (_input->PointerUp()) _pressed = false;
}

}  // namespace Game
