#pragma once
// The values a number setting may take (a count of 0 or more, a radius above
// 0, a chance from 0 to 1). Content outside it is a located error at load, and
// the setting keeps its default:
//
//   v.Field("_botsAmount", _botsAmount, FieldDomain::AtLeast(0));
//   v.Field("_pickupRadius", _pickupRadius, FieldDomain::Above(0));
#include <limits>
#include <string>

namespace Engine {

class FieldDomain {
public:
    static constexpr double NONE = std::numeric_limits<double>::infinity();

    static constexpr FieldDomain AtLeast(double min) { return {min, NONE, false}; }
    static constexpr FieldDomain Above(double min) { return {min, NONE, true}; }
    static constexpr FieldDomain Between(double min, double max) { return {min, max, false}; }
    /// The same lower bound with an upper one.
    constexpr FieldDomain AtMost(double max) const { return {_min, max, _aboveMin}; }

    constexpr bool Holds(double v) const { return (_aboveMin ? v > _min : v >= _min) && v <= _max; }
    constexpr double Min() const { return _min; }
    constexpr double Max() const { return _max; }
    /// "of 0 or more", "more than 0", "from 0 to 1", "more than 0 and at most 1000".
    std::string Describe() const;

private:
    constexpr FieldDomain(double min, double max, bool aboveMin) : _min(min), _max(max), _aboveMin(aboveMin) {}
    double _min, _max;
    bool _aboveMin;
};

}  // namespace Engine
