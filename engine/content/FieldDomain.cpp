/*
 * Words a number domain as the phrase that follows "expected a number" in an error, so it must
 * agree with what Holds accepts.
 */
#include "engine/content/FieldDomain.h"

#include <cstdio>

namespace Engine {
namespace {
std::string Number(double v) {
    char buf[32];
    // Drops trailing zeros: 0.5 prints as "0.5".
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
}  // namespace

std::string FieldDomain::Describe() const {
    const bool bounded = _max < NONE;
    if (!_aboveMin && bounded) return "from " + Number(_min) + " to " + Number(_max);
    std::string s = _aboveMin ? "more than " + Number(_min) : "of " + Number(_min) + " or more";
    if (bounded) s += (_aboveMin ? " and at most " : ", at most ") + Number(_max);
    return s;
}

}  // namespace Engine
