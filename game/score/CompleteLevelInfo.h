#pragma once
// What a completed level reports: the score, the match time and the longest combo.
namespace Game {

struct CompleteLevelInfo {
    int Score = 0;
    float Time = 0;  // s since the match started (the game timer)
    int MaxCombo = 0;
};

}  // namespace Game
