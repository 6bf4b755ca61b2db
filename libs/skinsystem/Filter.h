#pragma once
// A catalogue query: by availability, then by groups (no groups: any group).
#include "engine/content/SettingsVisitor.h"
#include "libs/skinsystem/Availability.h"

#include <string>
#include <vector>

namespace Velmor::SkinSystem {

struct Filter {
    ::Velmor::SkinSystem::Availability Availability = ::Velmor::SkinSystem::Availability::NoMatter;
    std::vector<std::string> Groups;

    void Visit(Engine::SettingsVisitor& v) {
        v.Field("Availability", Availability);
        v.Field("Groups", Groups);
    }
};

}  // namespace Velmor::SkinSystem
