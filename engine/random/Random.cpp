/*
 * Keeps one process-wide Mersenne Twister, its seed and a queue of preset test values. Value and
 * both Range forms take from the queue first and leave the engine untouched while it lasts; Next
 * and Engine bypass it. Seeding also reseeds the effect and presentation streams, so one seed
 * fixes all three.
 */
#include "engine/random/Random.h"

#include "engine/random/EffectRandom.h"
#include "engine/random/PresentationRandom.h"

#include <deque>

namespace Engine {
namespace {

struct RandomState {
    std::mt19937_64 engine{12345};
    uint64_t seed = 12345;
    std::deque<float> queued;
};

RandomState& State() {
    static RandomState s;
    return s;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    State().engine.seed(seed);
    State().seed = seed;
    // Leftover test values would otherwise come out ahead of the newly seeded sequence.
    State().queued.clear();
    EffectRandom::Seed(seed);
    PresentationRandom::Seed(seed);
}

uint64_t Random::CurrentSeed() { return State().seed; }

std::mt19937_64& Random::Engine() { return State().engine; }

uint64_t Random::Next() { return State().engine(); }

float Random::Value() {
    RandomState& s = State();
    if (!s.queued.empty()) {
        float v = s.queued.front();
        s.queued.pop_front();
        return v;
    }
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    uint64_t bits = s.engine() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    // An empty range takes neither a queued value nor an engine draw.
    if (maxExclusive <= min) return min;
    RandomState& s = State();
    if (!s.queued.empty()) {
        float v = s.queued.front();
        s.queued.pop_front();
        int i = min + static_cast<int>(v * static_cast<float>(maxExclusive - min));
        // Range(10, 20) turns a queued 0.5 into 15; a queued 1 gives 20, which is pulled back to
        // 19.
        return i >= maxExclusive ? maxExclusive - 1 : i;
    }
    uint64_t span = static_cast<uint64_t>(maxExclusive - min);
    return min + static_cast<int>(s.engine() % span);
}

void Random::QueueValuesForTest(std::initializer_list<float> values) {
    for (float v : values) State().queued.push_back(v);
}

}  // namespace Engine
