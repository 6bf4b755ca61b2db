#pragma once
// An ad network behind one face: interstitials, rewarded videos and banners.
// Every callback may be empty (skipped). The start callback runs when the
// network reports that an ad started.
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace Game {

class AdAdapter : public Engine::Component {
public:
    static constexpr std::string_view TYPE = "AdAdapter";  // content names the concrete adapter's entity
    using Callback = std::function<void()>;
    using WatchedCallback = std::function<void(bool watchedToEnd)>;  // false: skipped

    /// True when an interstitial is being shown.
    virtual bool ShowInterstitial(WatchedCallback success, Callback fail, Callback completion, Callback rewardStarted,
                                  std::optional<std::string> segment) = 0;
    /// True when a rewarded video is being shown.
    virtual bool ShowRewardedVideo(Callback success, Callback fail, Callback completion, Callback rewardStarted,
                                   std::optional<std::string> segment) = 0;
    virtual bool ShowBanner(std::optional<std::string> segment) = 0;
    virtual bool HideBanner() = 0;
    virtual void Initialize() = 0;

protected:
    static void Call(const Callback& c) {
        if (c) c();
    }
};

}  // namespace Game
