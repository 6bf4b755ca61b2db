#pragma once
// The name a screen shows for a skin, from its id: a variant's id is its
// model, then its look ("dozer_night"), and its name says the look first, as
// one says it, each word capitalised inside a sentence ("Night Dozer"), in
// capitals on a label ("jeep_sand" → "SAND JEEP").
#include "libs/skinsystem/Skin.h"

#include <cctype>
#include <string>

namespace Game {

inline std::string SkinName(const std::string& id) {
    // "model_look" reads "look model".
    const size_t cut = id.find('_');
    std::string text = cut == std::string::npos || cut + 1 >= id.size() ? id : id.substr(cut + 1) + "_" + id.substr(0, cut);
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
