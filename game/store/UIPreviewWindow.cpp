/*
 * Links a screen rectangle to the shared preview stand and, if set to, keeps the stand on the
 * garage's current skin. The skin is pushed on enable and on each CurrentSkinChanged, while Update
 * passes the rectangle on separately.
 */
#include "game/store/UIPreviewWindow.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/skins/CarSkin.h"
#include "game/skins/PreviewStand.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/SkinLabel.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {

void UIPreviewWindow::Visit(Engine::SettingsVisitor& v) {
    v.Field("_showCurrentSkin", _showCurrentSkin);
    v.Field("_nameLabel", _nameLabel);
}

void UIPreviewWindow::Inject(Engine::Container& c) {
    _stand = c.Resolve<PreviewStand>();
    _preview = c.Resolve<SkinPreview>();
    _skins = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _ui = c.Resolve<Engine::UiSystem>();
}

void UIPreviewWindow::Awake() { _rect = GetComponent<Engine::RectTransform>(); }

void UIPreviewWindow::OnEnable() {
    if (!_showCurrentSkin) return;
    // Shown once by hand, since the subscription reports only later changes, including none made
    // while the window was disabled.
    ShowCurrentSkin();
    if (Velmor::SkinSystem::SkinSystem* skins = _skins.Get())
        _changedSub = skins->CurrentSkinChanged.Subscribe([this](Velmor::SkinSystem::Skin&) { ShowCurrentSkin(); });
}

// The handler captures this window, so it must not outlive the time the window is enabled.
void UIPreviewWindow::OnDisable() { _changedSub.Reset(); }

void UIPreviewWindow::ShowCurrentSkin() {
    Velmor::SkinSystem::SkinSystem* skins = _skins.Get();
    if (!skins || !_preview) return;
    // A missing current skin or one of another kind fails the cast and leaves the preview as it
    // was.
    if (const auto* car = dynamic_cast<const CarSkin*>(skins->Current())) _preview->ChangeSkin(*car);
    if (Engine::Label* name = _nameLabel.Get(); name && skins->Current()) name->SetText(SkinLabel(*skins->Current()));
}

void UIPreviewWindow::Update() {
    PreviewStand* stand = _stand.Get();
    Engine::RectTransform* rect = _rect.Get();
    if (!stand || !rect || !_ui) return;
    // Bounds and screen size are read anew each frame, so a moving window or a resized screen is
    // followed.
    stand->Claim(rect->ScreenBounds(), _ui->ScreenSize());
}

}  // namespace Game
