#pragma once
// Which skins a catalogue filter keeps, by whether the player owns them.
#include "engine/content/FieldCodec.h"

namespace Velmor::SkinSystem {

enum class Availability { NoMatter = 0, Available = 1, NotAvailable = 2 };

}  // namespace Velmor::SkinSystem

WY_ENUM(Velmor::SkinSystem::Availability, "NoMatter", "Available", "NotAvailable")
