/*
 * Draws all numbers from one static engine with a fixed first seed, so an unseeded run repeats its
 * sequence.
 */
#include "platform/core/Random.h"

namespace discup {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e{12345};
    return e;
}

void Random::seed(std::uint64_t seed) { engine().seed(seed); }

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    std::uint64_t bits = engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its ends: range(0, 3) asks for 0 to 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine());
}

}  // namespace discup
