#pragma once
// The bots' view of the item holder (AbilityHolder) on their car. Until the
// items subsystem is part of the build a car carries no holder: nothing is
// found, no item exists, and activating does nothing.
#include "engine/scene/Component.h"

#include <string>

namespace Game {

class BotItems {
public:
    /// The name an empty holder reports as its item type.
    static constexpr std::string_view UNKNOWN_ITEM = "Unknown";

    /// The holder on the entity or a parent of it, or nullptr.
    static Engine::Component* FindHolder(const Engine::Entity& entity);
    /// An item is installed and not yet activated.
    static bool IsAbilityExist(Engine::Component* holder);
    /// The installed item's type name ("Saw"), or "Unknown".
    static std::string CurrentItemType(Engine::Component* holder);
    /// Fires the installed item (the holder ignores it when there is none ready).
    static void Activate(Engine::Component* holder);
    /// Whether this build knows the holder at all.
    static bool ItemsAvailable();
};

}  // namespace Game
