#pragma once
// Starts the social network's SDK at launch so that the network records the
// app's activation. While the SDK's own screens cover the game the game
// clock stands still (time scale 0).
#include "engine/scene/Component.h"

namespace Game {

class SocialSdkInitializer : public Engine::Component {
    WY_COMPONENT(SocialSdkInitializer)

public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    void Info(const std::string& message) const;

    bool _isDebugEnabled = true;  // writes the informational lines
};

}  // namespace Game
