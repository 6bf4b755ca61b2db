/*
 * Clamps a progress value and shows it on the `_fill` entity, by fill amount or by anchors.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ProgressBar::Visit(SettingsVisitor& v) {
    v.Range("_value", _value, 0.0f, 1.0f);
    v.Field("_fill", _fill);
}

void ProgressBar::SetValue(float v) {
    _value = Math::Clamp01(v);
    ApplyLook();
}

void ProgressBar::ApplyLook() {
    if (!_fill) return;
    if (UIImage* img = _fill->GetComponent<UIImage>(); img && img->FillMethod() != ImageFill::None) {
        img->SetFillAmount(_value);
        return;
    }
    // At 0.25 the fill spans the left quarter of its parent, plus its sizeDelta; the left anchor
    // becomes 0 and the vertical anchors stay.
    if (RectTransform* rt = _fill->GetComponent<RectTransform>())
        rt->SetAnchors({0, rt->AnchorMin().y}, {_value, rt->AnchorMax().y});
}

}  // namespace Engine
