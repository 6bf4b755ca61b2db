#pragma once
// Alpha over a whole subtree, and whether the subtree takes the pointer.
#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
    WY_COMPONENT(CanvasGroup)
public:
    void Visit(SettingsVisitor& v) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

private:
    float _alpha = 1;             // 0..1, multiplies every graphic below
    bool _interactable = true;    // false: widgets below ignore the pointer
    bool _blocksRaycasts = true;  // false: the pointer passes through the subtree
};

}  // namespace Engine
