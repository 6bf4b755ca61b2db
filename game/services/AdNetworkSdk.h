#pragma once
// What the game uses of an ad network's SDK: initialise with a game
// identifier and a test-mode flag, add a listener, ask whether a placement is
// ready, show a placement. The SDK calls its listeners back with ready,
// error, started and finished (with the result).
#include "engine/content/FieldCodec.h"

#include <string>

namespace Game {

enum class AdShowResult { Failed, Skipped, Finished };

class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnAdReady(const std::string& placement) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStart(const std::string& placement) = 0;
    virtual void OnAdFinish(const std::string& placement, AdShowResult result) = 0;
};

class AdNetworkSdk {
public:
    virtual ~AdNetworkSdk() = default;
    /// The game identifier is a secret of the game's account: never logged.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual void AddListener(AdNetworkListener& listener) = 0;
    virtual void RemoveListener(AdNetworkListener& listener) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
};

}  // namespace Game

WY_ENUM(Game::AdShowResult, "Failed", "Skipped", "Finished")
