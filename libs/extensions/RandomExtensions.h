#pragma once
// Weighted and uniform random choices, all drawn from Engine::Random.
#include "engine/random/Random.h"

#include <utility>
#include <vector>

namespace Velmor::Extensions {

class RandomExtensions {
public:
    /// True with the given probability: a draw u in [0, 1] with u <= chance.
    static bool TryChance(float chance);
    /// An index drawn in proportion to the weights; 0 for an empty list.
    static int IndexByWeight(const std::vector<float>& weights);

    /// A uniformly chosen element, or T{} (no draw) for an empty sequence.
    template <class Seq>
    static auto RandomElement(const Seq& collection) -> typename Seq::value_type {
        using T = typename Seq::value_type;
        std::vector<T> list(std::begin(collection), std::end(collection));
        if (list.empty()) return T{};
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    /// A new list in a random cyclic order (Sattolo: for two or more elements
    /// none stays in place). The input is left as it is.
    template <class Seq>
    static auto Shuffle(const Seq& collection) -> std::vector<typename Seq::value_type> {
        std::vector<typename Seq::value_type> list(std::begin(collection), std::end(collection));
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            const int j = Engine::Random::Range(0, i);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }
};

}  // namespace Velmor::Extensions
