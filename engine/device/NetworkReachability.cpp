/*
 * Answers from the override if one is set, otherwise from the system's interface list.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Engine {

bool NetworkReachability::IsReachable() const { return _override ? *_override : AnyInterfaceUp(); }

bool NetworkReachability::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        // An entry may have no address. The first match ends the loop, and the list is still freed
        // below.
        up = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace Engine
