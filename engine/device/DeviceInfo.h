#pragma once
// What the game may ask about the device and itself: the platform's name
// ("Linux", "Android", "iOS" ...), the application's identifier (from
// content) and the build's version.
#include <string>

namespace Engine {

class DeviceInfo {
public:
    DeviceInfo() = default;
    DeviceInfo(std::string platform, std::string applicationId, std::string version)
        : _platform(std::move(platform)), _applicationId(std::move(applicationId)), _version(std::move(version)) {}

    /// The platform this build runs on, as SDL names it.
    static std::string CurrentPlatform();

    const std::string& Platform() const { return _platform; }
    const std::string& ApplicationId() const { return _applicationId; }
    const std::string& Version() const { return _version; }
    bool IsMobile() const { return _platform == "Android" || _platform == "iOS"; }

private:
    std::string _platform = "Linux";
    std::string _applicationId;
    std::string _version = "0.0.0";
};

}  // namespace Engine
