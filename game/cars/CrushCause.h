#pragma once
// Why a car was crushed (read by the trace and the match report).
namespace Game {

enum class CrushCause { Health, Fall, Exit, Other };

inline const char* ToString(CrushCause cause) {
    switch (cause) {
        case CrushCause::Health: return "health";
        case CrushCause::Fall: return "fall";
        case CrushCause::Exit: return "exit";
        default: return "other";
    }
}

}  // namespace Game
