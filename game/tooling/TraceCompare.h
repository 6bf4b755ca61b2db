#pragma once
// Where two traces (JSON Lines) part: the first line that differs, with the
// game time it was written at, ignoring the fields named. A replay compares
// its trace to the recorded run's, so non-determinism shows the day it comes in.
//   auto d = TraceCompare::FirstDifference(recorded, replayed, {});
//   if (d) ... d->line, d->t, d->expected, d->actual
#include <istream>
#include <optional>
#include <set>
#include <string>

namespace Game {

struct TraceDivergence {
    size_t line = 0;   // 1-based
    double t = 0;      // s of game time of the line (the recorded one, else the replayed one)
    std::string expected, actual;  // the two lines; empty where a trace had ended
    std::string Describe() const;
};

class TraceCompare {
public:
    static std::optional<TraceDivergence> FirstDifference(std::istream& expected, std::istream& actual,
                                                          const std::set<std::string>& ignoredFields);
};

}  // namespace Game
