/*
 * Picks by chance or by weight, with one draw from Engine::Random per call.
 */
#include "libs/extensions/RandomExtensions.h"

namespace Velmor::Extensions {

bool RandomExtensions::TryChance(float chance) { return Engine::Random::Value() <= chance; }

int RandomExtensions::IndexByWeight(const std::vector<float>& weights) {
    float total = 0;
    for (float w : weights) total += w;
    const float r = Engine::Random::Value() * total;
    float sum = 0;
    // Weights 1 and 3 with a draw of 0.5 give r = 2: the sum 1 falls short, 4 reaches it, so index
    // 1.
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace Velmor::Extensions
