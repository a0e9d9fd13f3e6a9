#pragma once
// Seeded uniform random numbers shared by the whole game.
#include <cstdint>
#include <random>

namespace discup {

class Random {
public:
    // Restarts the sequence from a seed.
    static void seed(std::uint64_t seed);
    // Uniform float in [min, max], both ends included.
    static float range(float min, float max);
    // Uniform int in [min, max): the upper bound is excluded; returns min when max <= min.
    static int range(int min, int max);
    // Uniform float in [0, 1].
    static float value();

private:
    static std::mt19937_64& engine();
};

}  // namespace discup
