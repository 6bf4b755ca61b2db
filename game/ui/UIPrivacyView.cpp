/*
 * Decides at creation whether the notice is up, from one stored flag. Awake reads the flag,
 * OnAcceptClick writes it, and both act on the same view, so acceptance carries over to later
 * launches. The two link buttons share Open, which logs a message when a link can't be followed.
 */
#include "game/ui/UIPrivacyView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UIView.h"
#include "libs/extensions/PrefsExtensions.h"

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
    // A view set in the settings wins; otherwise the one on this entity serves.
    if (!_view) _view = GetComponent<Engine::UIView>();
    Engine::UIView* view = _view.Get();
    if (!view) return;
    // True under the key means accepted. A missing entry or no preference store reads as not
    // accepted, so the notice shows.
    if (_prefs && PrefsExtensions::GetBool(*_prefs, _firstLaunchKey, false)) view->HideInstantly();
    else view->Show();
}

void UIPrivacyView::Show() {
    if (Engine::UIView* view = _view.Get()) view->Show();
}

void UIPrivacyView::OnAcceptClick() {
    // Without a store the notice still hides, but nothing is remembered for the next launch.
    if (_prefs) PrefsExtensions::SetBool(*_prefs, _firstLaunchKey, true);
    if (Engine::UIView* view = _view.Get()) view->Hide();
}

// The text in what only completes the warning for an empty link.
void UIPrivacyView::Open(const Engine::LinkUrl& url, const char* what) {
    if (url.Empty()) LogWarning(std::string("No ") + what + " link set");
    else if (_links) _links->Open(url.value);
    else LogError("No link service: the link cannot be opened");
}

void UIPrivacyView::OnPrivacyClick() { Open(_privacyUrl, "privacy policy"); }
void UIPrivacyView::OnTermClick() { Open(_termUrl, "terms"); }

}  // namespace Game
