#pragma once
namespace Velmor::Extensions {

class MathExtensions {
public:
    /// Maps value from [fromMin, fromMax] onto [toMin, toMax] without clamping
    /// (outside values extrapolate; fromMin == fromMax gives a non-finite value).
    static float Remap(float value, float fromMin, float fromMax, float toMin, float toMax) {
        return (value - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin;
    }
};

}  // namespace Velmor::Extensions
