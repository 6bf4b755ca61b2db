#pragma once
// A catalogue query: by availability, then by groups (no groups: any group).
#include "libs/skinsystem/Availability.h"

#include <string>
#include <vector>

namespace Velmor::SkinSystem {

struct Filter {
    ::Velmor::SkinSystem::Availability Availability = ::Velmor::SkinSystem::Availability::NoMatter;
    std::vector<std::string> Groups;
};

}  // namespace Velmor::SkinSystem
