/*
 * Shows a notice at creation unless a stored flag says it was accepted, and opens the two
 * documents it links to. Accepting writes the flag under _firstLaunchKey, which a later Awake
 * reads to keep the view hidden. Both link clicks go through Open, which hands an outside address
 * straight to the link service and first looks up a shipped page in the content library.
 */
#include "game/ui/UIPrivacyView.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIView.h"
#include "libs/extensions/PrefsExtensions.h"

#include <filesystem>

namespace Game {

using Velmor::Extensions::PrefsExtensions;

void UIPrivacyView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_firstLaunchKey", _firstLaunchKey);
    v.Field("_privacyUrl", _privacyUrl);
    v.Field("_termUrl", _termUrl);
    v.Field("_view", _view);
}

void UIPrivacyView::Inject(Engine::Container& c) {
    _prefs = c.Resolve<Engine::PrefsStore>();
    _links = c.Resolve<Engine::Links>();
}

void UIPrivacyView::Awake() {
    if (!_view) _view = GetComponent<Engine::UIView>();
    Engine::UIView* view = _view.Get();
    if (!view) return;
    // Without a preference store, or with a key never written, the notice counts as not accepted
    // and is shown.
    if (_prefs && PrefsExtensions::GetBool(*_prefs, _firstLaunchKey, false)) view->HideInstantly();
    else view->Show();
}

void UIPrivacyView::Show() {
    if (Engine::UIView* view = _view.Get()) view->Show();
}

void UIPrivacyView::OnAcceptClick() {
    if (_prefs) PrefsExtensions::SetBool(*_prefs, _firstLaunchKey, true);
    if (Engine::UIView* view = _view.Get()) view->Hide();
}

void UIPrivacyView::Open(const Engine::LinkUrl& url, const char* what) {
    if (url.Empty()) return LogWarning(std::string("No ") + what + " link set");
    if (!_links) return LogError("No link service: the link cannot be opened");
    if (!url.IsPage()) {
        _links->Open(url.value);
        return;
    }
    // The game's own page, from the content it ships.
    const Engine::ContentLibrary* content = GetScene().Content();
    // A scene without content yields an empty path too, so the check below covers both that and a
    // page that was not found.
    const std::filesystem::path file = content ? content->Resolve(url.value) : std::filesystem::path{};
    if (file.empty()) return LogError(std::string("The ") + what + " page '" + url.value + "' is not in the content");
    _links->OpenPage(std::filesystem::absolute(file));
}

void UIPrivacyView::OnPrivacyClick() { Open(_privacyUrl, "privacy policy"); }
void UIPrivacyView::OnTermClick() { Open(_termUrl, "terms"); }

}  // namespace Game
