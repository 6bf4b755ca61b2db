#pragma once
// The name a screen shows for a skin, from its id: each word capitalised
// inside a sentence ("dozer_night" → "Dozer Night"), in capitals on a label
// ("jeep_sand" → "JEEP SAND").
#include "libs/skinsystem/Skin.h"

#include <cctype>
#include <string>

namespace Game {

inline std::string SkinName(const std::string& id) {
    std::string text = id;
    bool wordStart = true;
    for (char& c : text) {
        if (c == '_') c = ' ';
        else if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return text;
}

inline std::string SkinLabel(const std::string& id) {
    std::string text = SkinName(id);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

inline std::string SkinLabel(const Velmor::SkinSystem::Skin& skin) { return SkinLabel(skin.Id()); }

}  // namespace Game
