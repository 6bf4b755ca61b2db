/*
 * Reads two traces in step, one line from each, and stops at the first pair that still differs
 * once both are reparsed without the ignored fields. The streams are consumed up to that point, so
 * a second call goes on from there with its line count back at 1.
 */
#include "game/tooling/TraceCompare.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using Json = nlohmann::json;  // keys sorted: the order fields were written in does not count

// The line as compared: without the ignored fields; a line that is not JSON compares as text.
std::string Comparable(const std::string& line, const std::set<std::string>& ignored) {
    Json j = Json::parse(line, nullptr, /*allow_exceptions*/ false);
    if (j.is_discarded() || !j.is_object()) return line;
    for (const std::string& f : ignored) j.erase(f);
    return j.dump();
}

double TimeOf(const std::string& line) {
    Json j = Json::parse(line, nullptr, false);
    return j.is_object() && j.contains("t") && j["t"].is_number() ? j["t"].get<double>() : 0.0;
}

}  // namespace

std::string TraceDivergence::Describe() const {
    std::string s = "the trace differs at line " + std::to_string(line) + " (t " + std::to_string(t) + " s)";
    s += "\n  expected: " + (expected.empty() ? std::string("(the trace ended)") : expected);
    s += "\n  got:      " + (actual.empty() ? std::string("(the trace ended)") : actual);
    return s;
}

std::optional<TraceDivergence> TraceCompare::FirstDifference(std::istream& expected, std::istream& actual,
                                                             const std::set<std::string>& ignoredFields) {
    std::string a, b;
    for (size_t line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(expected, a));
        const bool moreB = static_cast<bool>(std::getline(actual, b));
        if (!moreA && !moreB) return std::nullopt;
        // After a last line with no newline, getline fails without touching the string, so the old
        // line must be cleared or it would be reported again.
        if (!moreA) a.clear();
        if (!moreB) b.clear();
        if (moreA && moreB && Comparable(a, ignoredFields) == Comparable(b, ignoredFields)) continue;
        TraceDivergence d;
        d.line = line;
        d.t = moreA ? TimeOf(a) : TimeOf(b);
        d.expected = a;
        d.actual = b;
        return d;
    }
}

}  // namespace Game
