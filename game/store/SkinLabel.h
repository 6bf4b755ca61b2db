#pragma once
// The name a screen shows for a skin: its id in capitals, words apart
// ("jeep_sand" → "JEEP SAND").
#include "libs/skinsystem/Skin.h"

#include <cctype>
#include <string>

namespace Game {

inline std::string SkinLabel(const Velmor::SkinSystem::Skin& skin) {
    std::string text = skin.Id();
    for (char& c : text) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace Game
