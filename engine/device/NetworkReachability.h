#pragma once
// Whether the device has a network connection, without using the network:
// some interface other than the loopback is up and running. Tests give their
// own answer with SetOverride.
#include <optional>

namespace Engine {

class NetworkReachability {
public:
    /// A fixed answer in place of the interfaces' (tests); nullopt asks them again.
    void SetOverride(std::optional<bool> reachable) { _override = reachable; }
    bool IsReachable() const;

    /// The interfaces' own answer.
    static bool AnyInterfaceUp();

private:
    std::optional<bool> _override;
};

}  // namespace Engine
