#pragma once
// What the destruction of a car counted for the player.
namespace Game {

enum class KillCredit { None, Kill, Assist };

inline const char* ToString(KillCredit credit) {
    switch (credit) {
        case KillCredit::Kill: return "kill";
        case KillCredit::Assist: return "assist";
        default: return "none";
    }
}

}  // namespace Game
