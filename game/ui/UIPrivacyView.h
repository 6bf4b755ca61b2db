#pragma once
// The privacy notice, shown at every launch until the player accepts it
// (kept under "privacy_viewed"), with links to the privacy policy and the
// terms, opened through the link service.
#include "engine/device/LinkUrl.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Links;
class PrefsStore;
class UIView;
}  // namespace Engine

namespace Game {

class UIPrivacyView : public Engine::Component {
    WY_COMPONENT(UIPrivacyView)

public:
    void Show();
    void OnAcceptClick();
    void OnPrivacyClick();
    void OnTermClick();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    void Open(const Engine::LinkUrl& url, const char* what);

    std::string _firstLaunchKey = "privacy_viewed";
    Engine::LinkUrl _privacyUrl;
    Engine::LinkUrl _termUrl;
    Engine::Ref<Engine::UIView> _view;

    Engine::PrefsStore* _prefs = nullptr;
    Engine::Links* _links = nullptr;
};

}  // namespace Game
